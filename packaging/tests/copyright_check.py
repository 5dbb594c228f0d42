#!/usr/bin/python3
"""The package's copyright file is machine-readable (DEP-5): python-debian
reads it strictly, every Files: field is a list of real patterns (no prose),
each pattern but the catch-all names files the package installs, and every
licence a Files: paragraph names has its text there or in a paragraph of its
own. Usage: copyright_check.py COPYRIGHT [INSTALLED_PATH...]"""
import fnmatch
import re
import sys

from debian import copyright as dep5

path, installed = sys.argv[1], sys.argv[2:]
with open(path, encoding="utf-8") as f:
    parsed = dep5.Copyright(f, strict=True)
problems = []
if not parsed.header.format or "copyright-format/1.0" not in parsed.header.format:
    problems.append("no Format: line naming copyright-format 1.0")
files = list(parsed.all_files_paragraphs())
# The licences whose text the file holds: in a paragraph of their own, or
# with the files they cover.
texts = {p.license.synopsis for p in parsed.all_license_paragraphs()}
texts |= {p.license.synopsis for p in files if p.license is not None and p.license.text}
if not files:
    problems.append("no Files: paragraph")
for paragraph in files:
    for pattern in paragraph.files:
        if not re.fullmatch(r"[A-Za-z0-9_.*?/+-]+", pattern):
            problems.append(f"Files: {pattern!r} is not a file pattern")
        elif pattern != "*" and installed and not any(fnmatch.fnmatchcase(p, pattern) for p in installed):
            problems.append(f"Files: {pattern} names no installed file")
    if not paragraph.copyright:
        problems.append(f"Files: {' '.join(paragraph.files)} has no Copyright:")
    licence = paragraph.license
    if licence is None:
        problems.append(f"Files: {' '.join(paragraph.files)} has no License:")
        continue
    for name in re.split(r"\s+(?:and|or)\s+", licence.synopsis):
        if name not in texts:
            problems.append(f"the licence {name} has no text")
for problem in problems:
    print("FAIL:", problem)
sys.exit(1 if problems else print("PASS") or 0)
