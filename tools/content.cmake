# The game's content, built into ${CMAKE_BINARY_DIR}/content (the game looks for
# "content" beside its executable):
#
#   resources/         copy of content/resources/ (GameConfig, level tables, texts, ...)
#   streaming_assets/  copy of content/streaming_assets/, plus
#                      bundles/crimescenes/<scene>[.manifest] for the packaged levels
#   server/            a static tree served as is (file:// or tools/contentserver):
#                      copy of content/server/, plus
#                      Corvellan/StreamingAssets/Android/bundles/crimescenes/v2/<scene>[.manifest]
#                      for every scene; Corvellan/StreamingAssets/Android/bundles/
#                      daily_challenges/<y>/<m>/<y>_<m>.json (copied, or made for the months
#                      without one, see below) with the scenes it names
#                      packed into .../<y>/<m>/scenes/; Brindlemark/StreamingAssets/Android/
#                      for promotion files
#   scenes-src/        the scene generator's output, one folder per scene (input of the packer)
#   colour-check.txt   the colour-only differences under simulated colour blindness, flagged
#                      ones marked (they are also flagged in their scene.json)
#
# Which scenes are packaged follows the level table and the game configuration: the
# scenes of the rows before DLC_ScenesBeginLoadAtLevel (all rows when DLC_Active is
# not 1), cohort variants included. Every scene is also on the server.
#
# Other generators (anywhere in the tree) add their output under CORVELLAN_CONTENT_DIR
# with a target of their own and register it:  corvellan_content_target(<target>)
# Within this file a scene can be packed to further places (a challenge month's
# scenes folder, say):  corvellan_content_bundle(<scene> <output folder>...)
# From anywhere, a folder of files can be packed as a bundle (promotion art, say):
#   corvellan_pack_folder(<name> FROM <folder> OUT <output folder>... [IMAGES]
#                         [DEPENDS <files or targets>...])

# Cached so that every directory of the build sees the same locations.
set(CORVELLAN_CONTENT_DIR ${CMAKE_BINARY_DIR}/content CACHE INTERNAL "")
set(CORVELLAN_SCENES_SRC_DIR ${CORVELLAN_CONTENT_DIR}/scenes-src CACHE INTERNAL "")
set(CORVELLAN_SERVER_DIR ${CORVELLAN_CONTENT_DIR}/server CACHE INTERNAL "")
set(CORVELLAN_SCENE_SERVER_BUNDLES
    ${CORVELLAN_SERVER_DIR}/Corvellan/StreamingAssets/Android/bundles CACHE INTERNAL "")
set(CORVELLAN_PROMO_SERVER_DIR ${CORVELLAN_SERVER_DIR}/Brindlemark/StreamingAssets/Android
    CACHE INTERNAL "")
set(CORVELLAN_PACKAGED_BUNDLES ${CORVELLAN_CONTENT_DIR}/streaming_assets/bundles CACHE INTERNAL "")

set(_content_src ${CMAKE_SOURCE_DIR}/content)
set_property(GLOBAL PROPERTY CORVELLAN_CONTENT_OUTPUTS "")

# Content taken from another build of this same source tree instead of drawn again (CI:
# the release build takes the debug build's). The generators' output does not depend on
# the build type. `content` first brings that build's content up to date, then copies the
# shipped parts here, so this build runs and installs as if it had made them itself.
set(CORVELLAN_CONTENT_FROM "" CACHE PATH
    "Build folder of this source tree whose content this build copies instead of making it")
if(CORVELLAN_CONTENT_FROM)
  get_filename_component(_from ${CORVELLAN_CONTENT_FROM} ABSOLUTE BASE_DIR ${CMAKE_SOURCE_DIR})
  set(_from_home)
  if(EXISTS ${_from}/CMakeCache.txt)
    file(STRINGS ${_from}/CMakeCache.txt _from_home REGEX "^CMAKE_HOME_DIRECTORY:INTERNAL=")
    string(REGEX REPLACE "^[^=]*=" "" _from_home "${_from_home}")
  endif()
  if(_from STREQUAL CMAKE_BINARY_DIR OR NOT _from_home STREQUAL CMAKE_SOURCE_DIR)
    message(FATAL_ERROR "CORVELLAN_CONTENT_FROM: ${_from} is not another configured build of "
                        "${CMAKE_SOURCE_DIR}")
  endif()
  set(_copy_parts)
  foreach(part resources streaming_assets server)
    list(APPEND _copy_parts
      COMMAND ${CMAKE_COMMAND} -E rm -rf ${CORVELLAN_CONTENT_DIR}/${part}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${_from}/content/${part}
              ${CORVELLAN_CONTENT_DIR}/${part})
  endforeach()
  add_custom_target(content ALL
    COMMAND ${CMAKE_COMMAND} --build ${_from} --target content
    ${_copy_parts}
    COMMENT "Content from ${_from}"
    VERBATIM)
  # The generators that write into this build's content folder themselves stay out of a
  # full build here: their output is in the copy.
  function(corvellan_content_target target)
  endfunction()
  function(corvellan_content_bundle scene)
  endfunction()
  function(corvellan_pack_folder name)
  endfunction()
  function(_corvellan_content_finish)
    foreach(target uiart_content soundgen_content ui_fonts)
      if(TARGET ${target})
        set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
      endif()
    endforeach()
    if(TARGET corvellan)
      add_dependencies(corvellan content)
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _corvellan_content_finish)
  return()
endif()

function(corvellan_content_target target)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_TARGETS ${target})
endfunction()

# Plain copies: every file below content/<folder>/ lands at the same place below the
# build's content/<folder>/.
function(_corvellan_copy_tree folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${_content_src}/${folder}
       ${_content_src}/${folder}/*)
  foreach(rel ${files})
    set(in ${_content_src}/${folder}/${rel})
    set(out ${CORVELLAN_CONTENT_DIR}/${folder}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${in} ${out}
      DEPENDS ${in}
      VERBATIM)
    set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS ${out})
  endforeach()
endfunction()

foreach(folder resources streaming_assets server)
  _corvellan_copy_tree(${folder})
endforeach()
file(MAKE_DIRECTORY ${CORVELLAN_SCENE_SERVER_BUNDLES}/crimescenes/v2
     ${CORVELLAN_SCENE_SERVER_BUNDLES}/daily_challenges ${CORVELLAN_PROMO_SERVER_DIR}
     ${CORVELLAN_PACKAGED_BUNDLES}/crimescenes)

# --- What the level table asks for ------------------------------------------------

set(_config_file ${_content_src}/resources/platforms/android/GameConfig.json)
file(GLOB _table_files CONFIGURE_DEPENDS
     ${_content_src}/resources/platforms/android/diffs/LevelSettings_*.json)
set(_dlc_active 0)
set(_dlc_begin 0)
if(EXISTS ${_config_file})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${_config_file})
  file(READ ${_config_file} _config)
  string(JSON _dlc_active ERROR_VARIABLE _err GET "${_config}" DLC_Active)
  string(JSON _dlc_begin ERROR_VARIABLE _err GET "${_config}" DLC_ScenesBeginLoadAtLevel)
  string(JSON _max_loop ERROR_VARIABLE _err GET "${_config}" MaxLoopLevel)
endif()

set(_packaged_scenes)
set(_table_scenes)
foreach(table ${_table_files})
  file(READ ${table} _table)
  string(JSON _rows ERROR_VARIABLE _err LENGTH "${_table}" LevelsDiff)
  if(_err)
    message(WARNING "content: ${table} has no LevelsDiff array: ${_err}")
    continue()
  endif()
  if(_rows EQUAL 0)
    continue()
  endif()
  math(EXPR _last "${_rows} - 1")
  foreach(i RANGE ${_last})
    string(JSON _lvl ERROR_VARIABLE _err GET "${_table}" LevelsDiff ${i} lvl)
    foreach(field scene scene_B scene_C)
      string(JSON _scene ERROR_VARIABLE _err GET "${_table}" LevelsDiff ${i} ${field})
      if(_err OR _scene STREQUAL "")
        continue()
      endif()
      if(field STREQUAL "scene")
        if(_scene IN_LIST _table_scenes)
          message(WARNING "content: scene ${_scene} appears on more than one level")
        endif()
        list(APPEND _table_scenes ${_scene})
      endif()
      if(NOT _dlc_active EQUAL 1 OR _lvl LESS _dlc_begin)
        list(APPEND _packaged_scenes ${_scene})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _packaged_scenes)

# --- Scenes: generate, then pack ---------------------------------------------------

file(GLOB _scene_recipes CONFIGURE_DEPENDS ${_content_src}/scenes/*.json)
# The endless mode draws its scenes at play time from these recipes (new seeds, free layouts).
foreach(recipe ${_scene_recipes})
  get_filename_component(file ${recipe} NAME)
  set(out ${CORVELLAN_CONTENT_DIR}/resources/endless/recipes/${file})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${recipe} ${out}
    DEPENDS ${recipe}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS ${out})
endforeach()
set(CORVELLAN_SCENES)
foreach(recipe ${_scene_recipes})
  get_filename_component(name ${recipe} NAME_WE)
  list(APPEND CORVELLAN_SCENES ${name})
endforeach()
set(_missing_scenes)
foreach(scene ${_table_scenes})
  if(NOT scene IN_LIST CORVELLAN_SCENES)
    list(APPEND _missing_scenes ${scene})
  endif()
endforeach()
if(_missing_scenes)
  list(LENGTH _missing_scenes _count)
  string(REPLACE ";" " " _names "${_missing_scenes}")
  message(WARNING "content: the level table names ${_count} scenes without a recipe: ${_names}")
endif()

# One generator run per recipe, so a changed recipe redraws and repacks that scene alone.
if(TARGET scenegen AND CORVELLAN_SCENES)
  foreach(recipe ${_scene_recipes})
    get_filename_component(name ${recipe} NAME_WE)
    add_custom_command(OUTPUT ${CORVELLAN_SCENES_SRC_DIR}/${name}/scene.json
      COMMAND ${CORVELLAN_RUN_TOOL} $<TARGET_FILE:scenegen> --recipe ${recipe} --out ${CORVELLAN_SCENES_SRC_DIR}
      DEPENDS scenegen ${recipe}
      COMMENT "Drawing scene ${name}"
      VERBATIM)
  endforeach()
  set(CORVELLAN_SCENES_READY ON)
  # Every scene's bottom picture with its outlines, for looking at the art at a glance.
  set(_sheet_inputs)
  set(_sheet_dirs)
  foreach(name ${CORVELLAN_SCENES})
    list(APPEND _sheet_inputs ${CORVELLAN_SCENES_SRC_DIR}/${name}/scene.json)
    list(APPEND _sheet_dirs ${CORVELLAN_SCENES_SRC_DIR}/${name})
  endforeach()
  add_custom_command(OUTPUT ${CORVELLAN_CONTENT_DIR}/contact-sheet.png
    COMMAND ${CORVELLAN_RUN_TOOL} $<TARGET_FILE:scenegen> --contact-sheet ${CORVELLAN_CONTENT_DIR}/contact-sheet.png ${_sheet_dirs}
    DEPENDS scenegen ${_sheet_inputs}
    COMMENT "Contact sheet of the scenes"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS
    ${CORVELLAN_CONTENT_DIR}/contact-sheet.png)
  # Two scenes of a theme that repeat one layout fail the build; the most alike
  # pair of each theme is printed and kept in scene-likeness.txt.
  add_custom_command(OUTPUT ${CORVELLAN_CONTENT_DIR}/scene-likeness.txt
    COMMAND scenegen --likeness ${_sheet_dirs} --report ${CORVELLAN_CONTENT_DIR}/scene-likeness.txt
    DEPENDS scenegen ${_sheet_inputs}
    COMMENT "How alike the scenes of each theme are"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS
    ${CORVELLAN_CONTENT_DIR}/scene-likeness.txt)
  # Colour-only differences under simulated colour blindness; the flagged ones are marked in
  # each scene.json when it is drawn, and listed here.
  add_custom_command(OUTPUT ${CORVELLAN_CONTENT_DIR}/colour-check.txt
    COMMAND ${CORVELLAN_RUN_TOOL} $<TARGET_FILE:scenegen> --colour-check ${_sheet_dirs} --report ${CORVELLAN_CONTENT_DIR}/colour-check.txt
    DEPENDS scenegen ${_sheet_inputs}
    COMMENT "Colour-only differences under simulated colour blindness"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS
    ${CORVELLAN_CONTENT_DIR}/colour-check.txt)
else()
  set(CORVELLAN_SCENES_READY OFF)
endif()

function(corvellan_content_bundle scene)
  if(NOT CORVELLAN_SCENES_READY OR NOT TARGET bundlepack)
    return()
  endif()
  set(outputs)
  set(out_args)
  foreach(dir ${ARGN})
    list(APPEND outputs ${dir}/${scene} ${dir}/${scene}.manifest)
    list(APPEND out_args --out ${dir})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CORVELLAN_RUN_TOOL} $<TARGET_FILE:bundlepack> ${CORVELLAN_SCENES_SRC_DIR}/${scene} ${out_args} --name ${scene} --quiet
    DEPENDS bundlepack ${CORVELLAN_SCENES_SRC_DIR}/${scene}/scene.json
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS ${outputs})
endfunction()

# A scene that left the package (the table or the DLC start changed) or lost its recipe
# must not linger from an earlier build.
foreach(dir_and_list "${CORVELLAN_PACKAGED_BUNDLES}/crimescenes|_packaged_scenes"
                     "${CORVELLAN_SCENE_SERVER_BUNDLES}/crimescenes/v2|CORVELLAN_SCENES")
  string(REPLACE "|" ";" pair "${dir_and_list}")
  list(GET pair 0 dir)
  list(GET pair 1 wanted)
  file(GLOB built ${dir}/*)
  foreach(file ${built})
    get_filename_component(name ${file} NAME)
    string(REGEX REPLACE "\\.manifest$" "" scene "${name}")
    if(NOT scene IN_LIST ${wanted} OR NOT scene IN_LIST CORVELLAN_SCENES)
      file(REMOVE ${file})
    endif()
  endforeach()
endforeach()

foreach(scene ${CORVELLAN_SCENES})
  set(dirs ${CORVELLAN_SCENE_SERVER_BUNDLES}/crimescenes/v2)
  if(scene IN_LIST _packaged_scenes)
    list(APPEND dirs ${CORVELLAN_PACKAGED_BUNDLES}/crimescenes)
  endif()
  corvellan_content_bundle(${scene} ${dirs})
endforeach()

function(corvellan_pack_folder name)
  cmake_parse_arguments(P "IMAGES" "FROM" "OUT;DEPENDS" ${ARGN})
  set(outputs)
  set(out_args)
  foreach(dir ${P_OUT})
    list(APPEND outputs ${dir}/${name} ${dir}/${name}.manifest)
    list(APPEND out_args --out ${dir})
  endforeach()
  set(flags --quiet)
  if(P_IMAGES)
    list(APPEND flags --images)
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${P_FROM}/*)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CORVELLAN_RUN_TOOL} $<TARGET_FILE:bundlepack> ${P_FROM} ${out_args} --name ${name} ${flags}
    DEPENDS bundlepack ${inputs} ${P_DEPENDS}
    VERBATIM)
  string(MD5 key "${outputs}")
  string(SUBSTRING ${key} 0 8 key)
  add_custom_target(pack_${name}_${key} DEPENDS ${outputs})
  corvellan_content_target(pack_${name}_${key})
endfunction()

# --- Daily challenges: each month's level set names the scenes packed beside it ------

# content/server/Corvellan/StreamingAssets/Android/bundles/daily_challenges/<y>/<m>/<y>_<m>.json
set(_dc_src ${_content_src}/server/Corvellan/StreamingAssets/Android/bundles/daily_challenges)
file(GLOB_RECURSE _month_sets CONFIGURE_DEPENDS ${_dc_src}/*.json)
foreach(month_set ${_month_sets})
  file(RELATIVE_PATH rel ${_dc_src} ${month_set})
  if(NOT rel MATCHES "^([0-9]+)/([0-9]+)/[0-9]+_[0-9]+\\.json$")
    continue()
  endif()
  set(month_dir ${CORVELLAN_SCENE_SERVER_BUNDLES}/daily_challenges/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${month_set})
  file(READ ${month_set} _set)
  string(JSON _days ERROR_VARIABLE _err LENGTH "${_set}" Days)
  if(_err OR _days EQUAL 0)
    message(WARNING "content: ${rel} has no Days")
    continue()
  endif()
  set(month_scenes)
  math(EXPR _last "${_days} - 1")
  foreach(d RANGE ${_last})
    string(JSON _count ERROR_VARIABLE _err LENGTH "${_set}" Days ${d} scenes)
    if(_err OR _count EQUAL 0)
      continue()
    endif()
    math(EXPR _slast "${_count} - 1")
    foreach(i RANGE ${_slast})
      string(JSON _scene GET "${_set}" Days ${d} scenes ${i})
      list(APPEND month_scenes ${_scene})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES month_scenes)
  foreach(scene ${month_scenes})
    if(scene IN_LIST CORVELLAN_SCENES)
      corvellan_content_bundle(${scene} ${month_dir}/scenes)
    else()
      message(WARNING "content: ${rel} names scene ${scene}, which has no recipe")
    endif()
  endforeach()
endforeach()

# Months without a level set of their own get one made here, from the configured start
# month through 24 months after the build month. Each month draws a pool of scenes from the
# library by the month, and each day draws its stages from that pool by the date, so every
# build (and every player) gets the same day. The pool keeps the month's scene folder small.
set(_dc_pool_size 6)
set(_dc_first_year 2022)
set(_dc_first_month 1)
if(EXISTS ${_config_file})
  file(READ ${_config_file} _dc_cfg)
  string(JSON _dc_start ERROR_VARIABLE _err GET "${_dc_cfg}" DailyChallenges_StartDate)
  if(NOT _err AND _dc_start MATCHES "^([0-9]+)_([0-9]+)$")
    if(CMAKE_MATCH_2 GREATER_EQUAL 1 AND CMAKE_MATCH_2 LESS_EQUAL 12)
      set(_dc_first_year ${CMAKE_MATCH_1})
      set(_dc_first_month ${CMAKE_MATCH_2})
    endif()
  endif()
  string(JSON _dc_stages ERROR_VARIABLE _err LENGTH "${_dc_cfg}" DailyChallenges_ItemsPerStage)
  if(_err)
    set(_dc_stages 0)
  endif()
else()
  set(_dc_stages 0)
endif()
string(TIMESTAMP _dc_now_year "%Y" UTC)
string(TIMESTAMP _dc_now_month "%m" UTC)
math(EXPR _dc_last "${_dc_now_year} * 12 + ${_dc_now_month} - 1 + 24")
math(EXPR _dc_index "${_dc_first_year} * 12 + ${_dc_first_month} - 1")
list(LENGTH CORVELLAN_SCENES _dc_library)
set(_dc_gen ${CMAKE_BINARY_DIR}/content-gen/daily_challenges)
set(_dc_scene_dirs)
if(_dc_stages GREATER 0 AND _dc_library GREATER 0)
  while(_dc_index LESS_EQUAL _dc_last)
    math(EXPR y "${_dc_index} / 12")
    math(EXPR m "${_dc_index} % 12 + 1")
    math(EXPR _dc_index "${_dc_index} + 1")
    if(EXISTS ${_dc_src}/${y}/${m}/${y}_${m}.json)
      continue()
    endif()
    set(pool)
    set(n 0)
    while(TRUE)
      list(LENGTH pool have)
      if(have GREATER_EQUAL _dc_pool_size OR have GREATER_EQUAL _dc_library)
        break()
      endif()
      string(SHA256 h "pool-${y}-${m}-${n}")
      string(SUBSTRING ${h} 0 7 h)
      math(EXPR pick "0x${h} % ${_dc_library}")
      list(GET CORVELLAN_SCENES ${pick} scene)
      if(NOT scene IN_LIST pool)
        list(APPEND pool ${scene})
      endif()
      math(EXPR n "${n} + 1")
    endwhile()
    list(LENGTH pool have)
    if(m EQUAL 2)
      math(EXPR r4 "${y} % 4")
      math(EXPR r100 "${y} % 100")
      math(EXPR r400 "${y} % 400")
      set(days 28)
      if((r4 EQUAL 0 AND NOT r100 EQUAL 0) OR r400 EQUAL 0)
        set(days 29)
      endif()
    elseif(m EQUAL 4 OR m EQUAL 6 OR m EQUAL 9 OR m EQUAL 11)
      set(days 30)
    else()
      set(days 31)
    endif()
    set(json "{\n  \"Days\": [")
    foreach(d RANGE 1 ${days})
      # A day repeats a scene only when the pool is smaller than the day.
      set(day_scenes)
      set(i 0)
      while(TRUE)
        list(LENGTH day_scenes got)
        if(got GREATER_EQUAL _dc_stages)
          break()
        endif()
        string(SHA256 h "day-${y}-${m}-${d}-${i}")
        string(SUBSTRING ${h} 0 7 h)
        math(EXPR pick "0x${h} % ${have}")
        list(GET pool ${pick} scene)
        math(EXPR i "${i} + 1")
        if("\"${scene}\"" IN_LIST day_scenes AND have GREATER_EQUAL _dc_stages AND i LESS 200)
          continue()
        endif()
        list(APPEND day_scenes "\"${scene}\"")
      endwhile()
      list(JOIN day_scenes ", " day_scenes)
      if(d GREATER 1)
        string(APPEND json ",")
      endif()
      string(APPEND json "\n    {\"day\": ${d}, \"scenes\": [${day_scenes}]}")
    endforeach()
    string(APPEND json "\n  ]\n}\n")
    set(month_dir ${CORVELLAN_SCENE_SERVER_BUNDLES}/daily_challenges/${y}/${m})
    file(CONFIGURE OUTPUT ${_dc_gen}/${y}/${m}/${y}_${m}.json CONTENT "${json}" @ONLY)
    set(out ${month_dir}/${y}_${m}.json)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${_dc_gen}/${y}/${m}/${y}_${m}.json ${out}
      DEPENDS ${_dc_gen}/${y}/${m}/${y}_${m}.json
      VERBATIM)
    set_property(GLOBAL APPEND PROPERTY CORVELLAN_CONTENT_OUTPUTS ${out})
    foreach(scene ${pool})
      string(MAKE_C_IDENTIFIER "${scene}" var)
      list(APPEND _dc_dirs_${var} ${month_dir}/scenes)
      list(APPEND _dc_scene_dirs ${scene})
    endforeach()
  endwhile()
endif()
list(REMOVE_DUPLICATES _dc_scene_dirs)
foreach(scene ${_dc_scene_dirs})
  string(MAKE_C_IDENTIFIER "${scene}" var)
  corvellan_content_bundle(${scene} ${_dc_dirs_${var}})
endforeach()

# --- The content target --------------------------------------------------------------

get_property(_content_outputs GLOBAL PROPERTY CORVELLAN_CONTENT_OUTPUTS)
add_custom_target(content ALL DEPENDS ${_content_outputs})

# Run once the whole tree is configured, so that targets made later (the game, other
# generators) can be tied in.
function(_corvellan_content_finish)
  get_property(targets GLOBAL PROPERTY CORVELLAN_CONTENT_TARGETS)
  foreach(target ${targets} uiart_content soundgen_content ui_fonts)
    if(TARGET ${target})
      add_dependencies(content ${target})
    endif()
  endforeach()
  if(TARGET corvellan)
    add_dependencies(corvellan content)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _corvellan_content_finish)
