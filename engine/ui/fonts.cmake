# The UI font (fonts-dejavu-core, installed by scripts/install-deps) copied into
# content/resources/fonts/ at build time, where FontLibrary finds it through
# Platform::ResourcesPath().
set(ui_font_src_dir /usr/share/fonts/truetype/dejavu)
set(ui_font_out_dir ${CMAKE_BINARY_DIR}/content/resources/fonts)
set(ui_font_outputs)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(
    OUTPUT ${ui_font_out_dir}/${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ui_font_out_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ui_font_src_dir}/${font} ${ui_font_out_dir}/${font}
    DEPENDS ${ui_font_src_dir}/${font}
    COMMENT "Copying the UI font ${font} into content/resources/fonts"
    VERBATIM)
  list(APPEND ui_font_outputs ${ui_font_out_dir}/${font})
endforeach()
add_custom_target(ui_fonts ALL DEPENDS ${ui_font_outputs})
