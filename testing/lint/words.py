#!/usr/bin/env python3
"""Fails when code, comments or docs speak of design documents instead of this system.

Usage: words.py SOURCE_DIR     check every tracked text file below SOURCE_DIR
       words.py --self-test    check the rules against sentences they must and must not flag

Comments and docs name the behaviour or the platform interface being matched; they do not point at
numbered design sections, at an earlier system the code copies, or at design files. The sentences the
rules are checked against are in words-cases.txt beside this file.
"""
import pathlib
import re
import subprocess
import sys

# Words that may follow "the original" when it means the first value of something ("the original angle").
_PLAIN_FOLLOWERS = (
    r"angle|value|values|text|string|copy|object|objects|owns|size|order|point|points|position|width|"
    r"height|length|name|path|list|buffer|bytes|colour|color|stroke|shape|content|input|key|one|rectangle")

RULES = [
    ("numbered design section", re.compile(r"\bPart\s+\d+(\.\d+)*")),
    ("design sections", re.compile(r"\bParts\b")),
    ("design section", re.compile(r"(?<![\w])(?!(?:struct|class|enum|typename)\s)[a-z]+'?s?\s+Part\b")),
    ("the original system", re.compile(
        r"\bthe\s+(?:[\w-]+\s+)?original\b(?!\s+(?:" + _PLAIN_FOLLOWERS + r")\b)", re.IGNORECASE)),
    ("the original system", re.compile(
        r"\boriginal(?:'s)?\s+(?:system|platform|API|engine|implementation|program|facility)\b", re.IGNORECASE)),
    ("design file", re.compile(r"\bpiece-\d+")),
    ("design document", re.compile(
        r"(?<!format )(?<!exception )(?<!conversion )\bspecifications?\b", re.IGNORECASE)),
]



def findings(text):
    for label, rule in RULES:
        for match in rule.finditer(text):
            yield label, match


CASES = pathlib.Path(__file__).resolve().with_name("words-cases.txt")


def cases(kind):
    for line in CASES.read_text(encoding="utf-8").splitlines():
        if line.startswith(kind + ": "):
            yield line[len(kind) + 2:].replace("\\n", "\n")


def self_test():
    bad = [s for s in cases("flag") if not any(findings(s))]
    bad += [s for s in cases("pass") if any(findings(s))]
    for s in bad:
        print("rule misjudges: %r" % s)
    return 1 if bad else 0


def tracked_files(top):
    try:
        out = subprocess.run(["git", "-C", str(top), "ls-files", "-z"], check=True, capture_output=True).stdout
        names = [n for n in out.decode().split("\0") if n]
        return [top / n for n in names]
    except (OSError, subprocess.CalledProcessError):
        skip = {".git", "build", "out"}
        return [p for p in top.rglob("*") if p.is_file() and not skip & set(p.relative_to(top).parts)]


def check(top):
    me = pathlib.Path(__file__).resolve()
    count = 0
    for path in tracked_files(top):
        if path.resolve() in (me, CASES) or not path.is_file():
            continue
        data = path.read_bytes()
        if b"\0" in data[:8192]:
            continue  # not text
        text = data.decode("utf-8", errors="replace")
        for label, match in findings(text):
            line = text.count("\n", 0, match.start()) + 1
            print("%s:%d: %s: %r" % (path.relative_to(top), line, label, match.group(0)))
            count += 1
    if count:
        print("%d place(s) speak of design documents: name the behaviour or the interface instead" % count)
    return 1 if count else 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(check(pathlib.Path(sys.argv[1]).resolve()))
