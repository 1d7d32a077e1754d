#!/usr/bin/env python3
"""Cut the bundled font subsets out of the system's Noto fonts.

Each script font keeps exactly the characters of the charset files that belong to its
script, plus the neutral characters (digits, spaces, punctuation) of those files, plus a
small fixed base set (the Latin font always carries ASCII, Latin-1, Latin Extended-A,
the Vietnamese and Romanian letters, Greek and Cyrillic, so untranslated or user text
in those scripts still draws). Layout tables are kept whole, so Arabic joining forms,
Indic conjuncts and Thai mark positions reachable from the kept characters survive.

Writes content/fonts/*.ttf|otf, content/fonts/fonts.json (script group -> file, and for
Han the language -> file) and content/fonts/LICENSE-OFL.txt.

Charset files are UTF-8 text; lines that start with "# " are comments.

Needs fontTools (Debian: python3-fonttools) and the fonts-noto-core and fonts-noto-cjk
packages. Run from anywhere:  /usr/bin/python3 tools/fonts/subset_fonts.py
"""

import argparse
import json
import os
import re
import sys
import unicodedata as pyunicodedata

try:
    from fontTools import subset
    from fontTools import unicodedata
    from fontTools.ttLib import TTCollection, TTFont
except ImportError:
    sys.exit("subset_fonts: fontTools is missing; install python3-fonttools (or run with /usr/bin/python3)")

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
NOTO_DIR = "/usr/share/fonts/truetype/noto"
CJK_TTC = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"

# Characters every font keeps when it has them: spaces, joiners, the dotted circle that
# shapers insert for broken clusters, and the replacement character for bad UTF-8.
COMMON_BASE = [0x20, 0xA0, 0x200B, 0x200C, 0x200D, 0x2060, 0xFEFF, 0x25CC, 0xFFFD]

LATIN_BASE = (
    list(range(0x20, 0x7F))       # ASCII
    + list(range(0xA0, 0x100))    # Latin-1 Supplement
    + list(range(0x100, 0x180))   # Latin Extended-A
    + [0x18F, 0x192, 0x1A0, 0x1A1, 0x1AF, 0x1B0, 0x1CD, 0x1CE, 0x1CF, 0x1D0, 0x1D1, 0x1D2,
       0x1D3, 0x1D4, 0x1E6, 0x1E7, 0x218, 0x219, 0x21A, 0x21B, 0x259]  # Vietnamese, Romanian, Azeri
    + list(range(0x300, 0x310)) + [0x323]  # common combining accents
    + list(range(0x370, 0x400))   # Greek
    + list(range(0x400, 0x460)) + [0x490, 0x491, 0x492, 0x493, 0x49A, 0x49B, 0x4AE, 0x4AF,
                                   0x4B2, 0x4B3, 0x4BA, 0x4BB, 0x4D8, 0x4D9, 0x4E8, 0x4E9]  # Cyrillic
    + list(range(0x1EA0, 0x1F00)) # Latin Extended Additional (Vietnamese)
    + list(range(0x2010, 0x2028)) + [0x2030, 0x2039, 0x203A, 0x20AC, 0x20BD, 0x20B9, 0x2122,
                                     0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x2713, 0x2715]
)

# group -> (source, face index in a collection or None, output file, scripts served).
# Han is split by language: the four CJK faces draw the same characters in each region's forms.
FONTS = [
    ("latin", os.path.join(NOTO_DIR, "NotoSans-Bold.ttf"), None, "NotoSans-Bold.ttf", {"Latn", "Grek", "Cyrl"}),
    ("arabic", os.path.join(NOTO_DIR, "NotoSansArabic-Bold.ttf"), None, "NotoSansArabic-Bold.ttf", {"Arab"}),
    ("devanagari", os.path.join(NOTO_DIR, "NotoSansDevanagari-Bold.ttf"), None, "NotoSansDevanagari-Bold.ttf", {"Deva"}),
    ("bengali", os.path.join(NOTO_DIR, "NotoSansBengali-Bold.ttf"), None, "NotoSansBengali-Bold.ttf", {"Beng"}),
    ("tamil", os.path.join(NOTO_DIR, "NotoSansTamil-Bold.ttf"), None, "NotoSansTamil-Bold.ttf", {"Taml"}),
    ("thai", os.path.join(NOTO_DIR, "NotoSansThai-Bold.ttf"), None, "NotoSansThai-Bold.ttf", {"Thai"}),
    ("han:ja", CJK_TTC, "Noto Sans CJK JP Bold", "NotoSansCJKjp-Bold.otf", {"Hani", "Hira", "Kana"}),
    ("han:ko", CJK_TTC, "Noto Sans CJK KR Bold", "NotoSansCJKkr-Bold.otf", {"Hani", "Hang"}),
    ("han:zh-Hans", CJK_TTC, "Noto Sans CJK SC Bold", "NotoSansCJKsc-Bold.otf", {"Hani", "Bopo"}),
    ("han:zh-Hant", CJK_TTC, "Noto Sans CJK TC Bold", "NotoSansCJKtc-Bold.otf", {"Hani", "Bopo"}),
]

NEUTRAL_SCRIPTS = {"Zyyy", "Zinh", "Zzzz"}


def with_decompositions(chars):
    """Adds the parts shapers split characters into: canonical decompositions (Bengali and
    Tamil two-part vowel signs, accented Latin) and, for Thai, sara am into nikhahit and aa.
    Hangul syllables are drawn whole, so their jamo stay out."""
    out = set(chars)
    for ch in chars:
        if unicodedata.script(ch) == "Hang":
            continue  # syllables are drawn whole; their jamo are not needed
        out.update(pyunicodedata.normalize("NFD", ch))
        if unicodedata.script(ch) == "Thai":
            out.update(pyunicodedata.normalize("NFKD", ch))
    return out


def read_charsets(paths):
    chars = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("# "):
                    continue
                chars.update(ch for ch in line if ch not in "\r\n\t")
    return with_decompositions(chars)


def open_face(source, face_name):
    """The font to subset; for a collection, the face whose full name is face_name."""
    if face_name is None:
        return TTFont(source)
    collection = TTCollection(source)
    for index, font in enumerate(collection.fonts):
        if font["name"].getDebugName(4) == face_name:
            return TTFont(source, fontNumber=index)
    sys.exit(f"subset_fonts: no face '{face_name}' in {source}")


def subset_font(source, face_name, out_path, unicodes):
    font = open_face(source, face_name)
    options = subset.Options()
    options.layout_features = ["*"]          # keep every shaping feature
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True            # a missing glyph draws a visible box
    options.hinting = False                  # FreeType autohints; saves a third of the size
    options.glyph_names = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    font.save(out_path)
    copyright_line = font["name"].getDebugName(0) or ""
    return copyright_line


def ofl_text():
    """The OFL 1.1 text as shipped in the Debian copyright file of the CJK fonts."""
    with open(CJK_COPYRIGHT, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"^License: (?:SIL-1\.1|OFL-1\.1)\n((?: .*\n)+)", text, re.M)
    if not match:
        sys.exit(f"subset_fonts: no OFL text found in {CJK_COPYRIGHT}")
    lines = []
    for line in match.group(1).splitlines():
        line = line[1:]
        lines.append("" if line == "." else line)
    return "\n".join(lines).strip("\n") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--charset", action="append",
                        help="UTF-8 text file of characters to keep (repeatable); "
                             "default content/fonts/charset.txt")
    parser.add_argument("--out", default=os.path.join(REPO, "content", "fonts"))
    args = parser.parse_args()
    charsets = args.charset or [os.path.join(REPO, "content", "fonts", "charset.txt")]

    chars = read_charsets(charsets)
    by_script = {}
    for ch in chars:
        by_script.setdefault(unicodedata.script(ch), set()).add(ord(ch))
    neutral = set().union(*(by_script.get(s, set()) for s in NEUTRAL_SCRIPTS))
    served = set().union(*(f[4] for f in FONTS))
    unserved = sorted(ch for s, cps in by_script.items() if s not in served | NEUTRAL_SCRIPTS for ch in cps)
    if unserved:
        print("subset_fonts: no bundled font serves", " ".join(f"U+{c:04X}" for c in unserved),
              file=sys.stderr)

    os.makedirs(args.out, exist_ok=True)
    manifest = {}
    copyrights = []
    for group, source, face, out_name, scripts in FONTS:
        unicodes = set(COMMON_BASE) | neutral
        for script in scripts:
            unicodes |= by_script.get(script, set())
        if group == "latin":
            unicodes |= set(LATIN_BASE)
        out_path = os.path.join(args.out, out_name)
        line = subset_font(source, face, out_path, unicodes)
        if line and line not in copyrights:
            copyrights.append(line)
        if group.startswith("han:"):
            manifest.setdefault("han", {})[group[4:]] = out_name
        else:
            manifest[group] = out_name
        print(f"{out_name}: {len(unicodes)} code points asked, {os.path.getsize(out_path) // 1024} KB")

    # Kana and Hangul always use the Japanese and Korean faces.
    manifest["kana"] = manifest["han"]["ja"]
    manifest["hangul"] = manifest["han"]["ko"]
    with open(os.path.join(args.out, "fonts.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2, ensure_ascii=False)
        f.write("\n")

    with open(os.path.join(args.out, "LICENSE-OFL.txt"), "w", encoding="utf-8") as f:
        f.write("The fonts in this folder are subsets of the Noto fonts.\n\n")
        for line in copyrights:
            f.write(line.strip() + "\n")
        f.write("\nThis Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
        f.write(ofl_text())


if __name__ == "__main__":
    main()
