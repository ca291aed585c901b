#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/: real content files and small hostile cases.

Run from the repository root after a debug build (real scene.json files and a real
manifest are taken from build/debug when present). The output is committed; running
again rewrites the same files.
"""
import io
import json
import os
import pathlib
import struct
import sys
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "fuzz" / "corpus"
BUILT = ROOT / "build" / "debug" / "content"


def put(target, name, data):
    d = CORPUS / target
    d.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    (d / name).write_bytes(data)


def copy(target, src, name=None):
    src = pathlib.Path(src)
    if src.exists():
        put(target, name or src.name, src.read_bytes())


def deep(n, open_="[", close="]"):
    return open_ * n + close * n


REAL_JSON = [
    ROOT / "content/resources/platforms/android/GameConfig.json",
    ROOT / "content/resources/platforms/android/diffs/LevelSettings_1_50.json",
    ROOT / "content/resources/platforms/android/diffs/LevelSettings_51_100.json",
    ROOT / "content/resources/loca/lang_ids.json",
    ROOT / "content/server/Corvellan/StreamingAssets/Android/bundles/daily_challenges/2026/12/2026_12.json",
]
SCENES = [BUILT / "scenes-src/kitchen_01/scene.json", BUILT / "scenes-src/garden_02/scene.json"]
MANIFEST = BUILT / "server/Corvellan/StreamingAssets/Android/bundles/crimescenes/v2/garden_04.manifest"

HOSTILE_JSON = {
    "empty": "",
    "space": " \n\t ",
    "depth_64": deep(64),
    "depth_65": deep(65),
    "depth_65_objects": '{"a":' * 65 + "1" + "}" * 65,
    "depth_100k_open": "[" * 100000,
    "unterminated_string": '{"a":"abc',
    "bad_utf8": b'{"a":"\xff\xfe"}',
    "overlong_utf8": b'{"a":"\xc0\xaf"}',
    "lone_surrogate": '{"a":"\\ud800"}',
    "nul_in_string": '{"a":"x\\u0000y"}',
    "huge_float": '{"a":1e999}',
    "huge_int": '{"a":18446744073709551616}',
    "neg_int": '{"a":-9223372036854775809}',
    "nan_literal": '{"a":NaN}',
    "trailing_comma": '{"a":1,}',
    "duplicate_keys": '{"a":1,"a":"two"}',
    "bom": b'\xef\xbb\xbf{"a":1}',
    "trailing_garbage": '{"a":1} x',
    "two_values": "1 2",
    "comment": '{"a":1 /* c */}',
    "top_scalar": "42",
    "top_string": '"text"',
    "top_array": "[1,2,3]",
}

WRONG_TYPES = {
    "wrong_types": '{"count":"seven","scale":[1],"active":"yes","ticks":{},"label":5,'
                   '"steps":{"a":1},"names":[1,2],"table":[1],"inner":[],"rows":{}}',
    "nulls": '{"count":null,"label":null,"steps":null,"inner":null}',
    "float_for_int": '{"count":3.99,"ticks":-2.5}',
    "huge_float_for_int": '{"count":1e300,"ticks":1e300}',
    "big_unsigned_for_int": '{"count":4294967296,"ticks":18446744073709551615}',
    "bool_for_int": '{"count":true}',
    "mixed_array": '{"steps":[1,"2",null,3.5,[4]],"names":["a",1,"b"]}',
    "nested_wrong": '{"inner":{"id":"x","name":7},"rows":[{"id":1},5,"x",{"name":"n"}]}',
    "good": '{"count":3,"scale":2.5,"active":false,"ticks":12,"label":"ok","steps":[3],'
            '"names":["a"],"table":{"k":1},"inner":{"id":2,"name":"b"},"rows":[{"id":3}]}',
}


def json_targets():
    for t in ("json_parse", "json_record"):
        for f in REAL_JSON:
            copy(t, f)
        for name, text in HOSTILE_JSON.items():
            put(t, name, text)
    for name, text in WRONG_TYPES.items():
        put("json_record", name, text)
        put("json_parse", name, text)
    for f in SCENES[:1]:
        copy("json_parse", f, "scene.json")


def game_config():
    t = "game_config"
    copy(t, REAL_JSON[0])
    for name, text in HOSTILE_JSON.items():
        put(t, name, text)
    put(t, "wrong_types", '{"RatePopupShowLevel":"2","ParamsOnStart":5,"InterstitialsLevelStart":[],'
                          '"DailyChallenges_ItemsPerStage":{"a":1},"DailyChallenges_StartDate":3,'
                          '"ModesTime":"x","LockGameIfNoInternetFeature":{"Active":"1"}}')
    put(t, "huge_numbers", '{"RatePopupShowLevel":1e300,"ParamsOnStart":{"maxZoomValue":1e300,'
                           '"hintCount":-1e300},"DailyChallenges_ItemsPerStage":[1e300,-1e300]}')
    put(t, "variants", '{"Timer":1,"Timer_B":2,"Timer_C":3,"ParamsOnStart":{"hintCount":1,'
                       '"hintCount_B":5,"hintCount_C":-7,"maxZoomValue_B":2.5},'
                       '"CohortMainParamsCount":99999,"CohortAllTypes_UsersPercentage":-5}')


def level_settings():
    t = "level_settings"
    copy(t, REAL_JSON[1])
    copy(t, REAL_JSON[2])
    for name in ("empty", "depth_65", "bad_utf8", "top_array", "duplicate_keys"):
        put(t, name, HOSTILE_JSON[name])
    put(t, "rows_not_array", '{"LevelsDiff":{"lvl":1}}')
    put(t, "rows_mixed", '{"LevelsDiff":[1,"x",null,[],{"lvl":"1","scene":5,"time":"60"},'
                         '{"lvl":2,"scene":"kitchen_01","scene_B":"../../etc","time":1e300}]}')


def manifest():
    t = "manifest"
    copy(t, MANIFEST, "real.manifest")
    good = {"format_version": 1, "size": 527682, "sha256": "ad54593a0a85fd4af78c928b467d7487db12bb21dc957dc18f7611bd98aa9147"}
    put(t, "good", json.dumps(good))
    for name, change in {
        "upper_hex": {"sha256": good["sha256"].upper()},
        "short_sha": {"sha256": good["sha256"][:63]},
        "long_sha": {"sha256": good["sha256"] + "0"},
        "non_hex": {"sha256": "g" * 64},
        "size_zero": {"size": 0},
        "size_negative": {"size": -1},
        "size_float": {"size": 1.5},
        "size_string": {"size": "527682"},
        "size_huge": {"size": 18446744073709551615},
        "version_2": {"format_version": 2},
        "version_float": {"format_version": 1.0},
        "version_string": {"format_version": "1"},
        "sha_number": {"sha256": 5},
    }.items():
        m = dict(good)
        m.update(change)
        put(t, name, json.dumps(m))
    put(t, "missing_all", "{}")
    put(t, "depth_5", '{"a":' * 5 + "1" + "}" * 5)
    put(t, "over_4096", json.dumps(dict(good, pad="x" * 5000)))
    put(t, "array", "[1,527682]")


def zip_bytes(entries, compression=zipfile.ZIP_DEFLATED):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression) as z:
        for e in entries:
            if isinstance(e, zipfile.ZipInfo):
                z.writestr(e, b"x")
            else:
                name, data = e
                info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                info.create_system = 3
                info.external_attr = 0o100644 << 16  # a regular file, as the packer writes
                info.compress_type = compression
                z.writestr(info, data)
    return buf.getvalue()


def tiny_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    raw = b"\x00\xff\x00\x00\xff"
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def bundle():
    t = "bundle"
    scene = (SCENES[0].read_bytes() if SCENES[0].exists() else b'{"format":"corvellan.scene","root":{}}')
    good = zip_bytes([("scene.json", scene), ("background.png", tiny_png()), ("item_0.png", tiny_png())])
    put(t, "good.zip", good)
    put(t, "stored.zip", zip_bytes([("scene.json", b'{"root":{}}')], zipfile.ZIP_STORED))
    put(t, "dotdot.zip", zip_bytes([("../evil.png", b"x"), ("scene.json", b"{}")]))
    put(t, "absolute.zip", zip_bytes([("/tmp/evil.png", b"x")]))
    put(t, "backslash.zip", zip_bytes([("a\\..\\evil.png", b"x")]))
    put(t, "dot_part.zip", zip_bytes([("a/./b.png", b"x")]))
    put(t, "empty_part.zip", zip_bytes([("a//b.png", b"x")]))
    put(t, "odd_chars.zip", zip_bytes([("sc\u00e9ne.json", b"x"), ("a b.png", b"x")]))
    link = zipfile.ZipInfo("link.png", date_time=(2026, 1, 1, 0, 0, 0))
    link.create_system = 3
    link.external_attr = (0o120777 << 16)
    put(t, "symlink.zip", zip_bytes([link]))
    put(t, "no_file_type.zip", zip_bytes([zipfile.ZipInfo("scene.json", date_time=(2026, 1, 1, 0, 0, 0))]))
    folder = zipfile.ZipInfo("dir/", date_time=(2026, 1, 1, 0, 0, 0))
    folder.external_attr = (0o40755 << 16) | 0x10
    put(t, "directory.zip", zip_bytes([folder]))
    buf = io.BytesIO()
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        put(t, "duplicate.zip", zip_bytes([("scene.json", b"{}"), ("scene.json", b"{}")]))
    put(t, "bomb.zip", zip_bytes([("scene.json", b"\0" * (4 << 20))]))
    put(t, "many_entries.zip", zip_bytes([(f"e{i}.png", b"") for i in range(100)], zipfile.ZIP_STORED))
    # A stored entry whose data is longer than its declared size: patch the sizes down.
    stored = bytearray(zip_bytes([("scene.json", b"A" * 64)], zipfile.ZIP_STORED))
    for sig, off in ((b"PK\x03\x04", 18), (b"PK\x01\x02", 20)):
        i = stored.find(sig)
        stored[i + off:i + off + 4] = struct.pack("<I", 16)   # compressed size
        stored[i + off + 4:i + off + 8] = struct.pack("<I", 16)  # uncompressed size
    put(t, "larger_than_declared.zip", bytes(stored))
    deflated = bytearray(zip_bytes([("scene.json", b"B" * 4096)]))
    i = deflated.find(b"PK\x01\x02")
    deflated[i + 24:i + 28] = struct.pack("<I", 10)  # uncompressed size, central directory
    put(t, "deflate_size_lie.zip", bytes(deflated))
    bad_crc = bytearray(good)
    j = bad_crc.find(b"PK\x01\x02")
    bad_crc[j + 16] ^= 0xff
    put(t, "bad_crc.zip", bytes(bad_crc))
    # A larger sound bundle (a stored picture-sized entry) cut at every KiB.
    import hashlib
    noise = b"".join(hashlib.sha256(i.to_bytes(4, "little")).digest() for i in range(12 * 1024 // 32))
    large = zip_bytes([("scene.json", scene), ("background.png", noise), ("item_0.png", tiny_png())],
                      zipfile.ZIP_STORED)
    for cut in range(1024, len(large), 1024):
        put(t, f"truncated_{cut}.zip", large[:cut])
    put(t, "not_a_zip", b"PK\x05\x06" + b"\0" * 18)
    put(t, "empty", b"")


def scene():
    t = "scene"
    for i, f in enumerate(SCENES):
        copy(t, f, f"real_{i}.json")
    minimal = {
        "format": "corvellan.scene", "name": "s", "pixelsPerUnit": 1,
        "root": {"name": "s", "position": [0, 0, 0],
                 "components": [{"type": "HOGameSceneManager", "SceneWidth": 540, "SceneHeight": 480,
                                 "backgroundItem": "background", "hiddenItems": ["item_0"],
                                 "circlePlacesItems": ["item_0_circle"]}],
                 "children": [
                     {"name": "camera", "position": [270, 240, -10],
                      "components": [{"type": "Camera", "orthographicSize": 240}]},
                     {"name": "background", "position": [0, 0, 0], "components": [
                         {"type": "SpriteRenderer", "sprite": "background.png", "pivot": [0, 0]},
                         {"type": "PolygonCollider", "points": [[0, 0], [540, 0], [540, 480], [0, 480]]},
                         {"type": "HOGameBackground"}]},
                     {"name": "item_0", "position": [20, 100, 0], "components": [
                         {"type": "SpriteRenderer", "sprite": "item_0.png", "pivot": [0, 0], "sortingOrder": 1},
                         {"type": "PolygonCollider", "points": [[0, 0], [40, 0], [40, 40], [0, 40]]},
                         {"type": "HOGameHiddenItem", "id": 0, "itemName": "item_0", "curItemType": 1,
                          "circleAddonPos": [20, 20, 0]}]},
                     {"name": "item_0_circle", "position": [20, 100, 0], "components": [
                         {"type": "HOGameHiddenItem", "id": 0, "itemName": "item_0", "curItemType": 2,
                          "circleAddonPos": [20, 20, 0]}]}]}}
    put(t, "minimal.json", json.dumps(minimal))
    s = json.loads(json.dumps(minimal))
    s["name"] = 5
    put(t, "name_not_string.json", json.dumps(s))
    s = json.loads(json.dumps(minimal))
    s["root"]["components"][0]["type"] = 3
    put(t, "type_not_string.json", json.dumps(s))
    s = json.loads(json.dumps(minimal))
    s["root"]["components"][0].update(SceneWidth=-1, SceneHeight=1e300, hiddenItems="x", circlePlacesItems=[1, None])
    put(t, "bad_sizes.json", json.dumps(s))
    s = json.loads(json.dumps(minimal))
    ch = s["root"]["children"]
    ch[1]["components"][1]["points"] = [[0], [], "x", [1e300, -1e300], [0, 0, 0, 0]]
    ch[2]["position"] = [1]
    ch[2]["components"][2].update(id="0", curItemType=99, circleAddonPos=[])
    ch[0]["components"][0]["orthographicSize"] = 0
    put(t, "bad_shapes.json", json.dumps(s))
    s = json.loads(json.dumps(minimal))
    s["root"]["children"] = [s["root"]["children"][0]] * 3 + [{"name": "item_0"}, 7, None]
    put(t, "duplicates_and_junk.json", json.dumps(s))
    put(t, "root_array.json", '{"root":[]}')
    put(t, "no_root.json", '{"name":"x"}')
    put(t, "deep_children.json", '{"root":' + '{"children":[' * 31 + "{}" + "]}" * 31 + "}")


def datetime():
    t = "datetime"
    cases = ["2026-12-23", "2026-12-23T07:57:12", "2026-12-23T07:57:12.5", "2026-12-23T07:57:12.1234567",
             "2026-12-23T07:57:12.123456789012345", "2026-12-23T07:57:12Z", "2026-12-23T07:57:12+01:00",
             "2026-12-23 07:57", "0001-01-01T00:00:00+01:00", "0001-01-01T00:00:00-23:59",
             "9999-12-31T23:59:59.9999999", "9999-12-31T23:59:59-23:59", "2026-02-29", "2024-02-29",
             "2026-13-01", "2026-00-10", "2026-12-32", "-001-01-01", "+026-12-23", "2026-12-23T24:00",
             "2026-12-23T07:60", "2026-12-23T07:57:60", "2026-12-23T07:57:12.", "2026-12-23T07:57:12+1:00",
             "2026-12-23X", "0", "637000000000000000", "-1", "9223372036854775807", "9223372036854775808",
             "+5", " 5", "5 ", "0x10", "", "3155378975999999999"]
    for i, c in enumerate(cases):
        put(t, f"case_{i:02}", c)


def content_paths():
    t = "content_paths"
    cases = ["kitchen_01", "garden_04", "a" * 64, "a" * 65, "Kitchen_01", "../x", "..", ".", "/etc/passwd",
             "a/b/c.json", "a\\b", "a/../b", "a/./b", "a//b", "a/", "/", ".hidden", "x.manifest",
             "file:///tmp/x", "file://localhost/tmp/x", "file:///tmp/%2e%2e/x", "http://127.0.0.1/x",
             "https://x/y", "ftp://x", "C:\\x", "a\x00b", "\u00e9t\u00e9", "bundles/crimescenes/kitchen_01",
             "a/" * 40 + "b", "-", "_", "con"]
    for i, c in enumerate(cases):
        put(t, f"case_{i:02}", c)


def main():
    if not SCENES[0].exists():
        print("make-seeds: build/debug content missing; real scenes are skipped", file=sys.stderr)
    json_targets()
    game_config()
    level_settings()
    manifest()
    bundle()
    scene()
    datetime()
    content_paths()


if __name__ == "__main__":
    main()
