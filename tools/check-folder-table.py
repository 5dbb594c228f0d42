#!/usr/bin/env python3
"""The table of folders of docs/architecture.md ("Where does X live") against
the tree: every folder the table names (in backticks, ending in "/") exists,
and every folder that must be described is named in it: each folder holding
a CMakeLists.txt, each top-level folder and each folder of platform/. Build
folders (build*), hidden folders and node_modules are not the tree's.

Usage: check-folder-table.py SOURCE_ROOT [DOC]   (DOC: docs/architecture.md)
Exit 0 when the two agree, 1 with each difference on a line of its own."""
import os
import re
import sys

TABLE_HEADING = '## Where does X live'
SKIPPED = re.compile(r'^(\.|build|node_modules$|__pycache__$)')


def table_rows(doc_text):
    """The lines of the first table after the heading."""
    lines = doc_text.splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        return None
    rows = []
    for line in lines[start + 1:]:
        if line.startswith('|'):
            rows.append(line)
        elif rows:
            break
        elif line.startswith('#'):
            break
    return rows


FOLDER = re.compile(r'`([A-Za-z0-9_.][A-Za-z0-9_./-]*)/`')


def named_folders(root, rows):
    """Every `folder/` in the table's rows, without its closing slash, and
    the names that the tree lacks. A name in a row's description may stand
    for a folder inside the row's own (`tests/` in the row of `web/`)."""
    named, missing = set(), set()
    for row in rows:
        cells = row.strip('|').split('|')
        if len(cells) < 2 or set(cells[0].strip()) <= set('- '):
            continue
        own = FOLDER.findall(cells[0])
        for name in own:
            (named if os.path.isdir(os.path.join(root, name)) else missing).add(name)
        for name in FOLDER.findall('|'.join(cells[1:])):
            places = [name] + [folder + '/' + name for folder in own]
            found = [p for p in places if os.path.isdir(os.path.join(root, p))]
            if found:
                named.add(found[0])
            else:
                missing.add(name)
    return named, missing


def described_folders(root):
    """The folders the table must name."""
    wanted = set()
    for entry in os.scandir(root):
        if entry.is_dir(follow_symlinks=False) and not SKIPPED.match(entry.name):
            wanted.add(entry.name)
    platform = os.path.join(root, 'platform')
    if os.path.isdir(platform):
        for entry in os.scandir(platform):
            if entry.is_dir(follow_symlinks=False) and not SKIPPED.match(entry.name):
                wanted.add('platform/' + entry.name)
    for folder, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not SKIPPED.match(d)]
        if 'CMakeLists.txt' in files and folder != root:
            wanted.add(os.path.relpath(folder, root).replace(os.sep, '/'))
    return wanted


def differences(root, doc_path):
    with open(doc_path, encoding='utf-8') as f:
        rows = table_rows(f.read())
    if not rows:
        return ['%s: no table under "%s"' % (doc_path, TABLE_HEADING)]
    named, missing = named_folders(root, rows)
    out = ['the table names %s/, which the tree does not have' % name for name in sorted(missing)]
    for name in sorted(described_folders(root) - named):
        out.append('%s/ is not in the table' % name)
    return out


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    doc = argv[2] if len(argv) == 3 else os.path.join(root, 'docs', 'architecture.md')
    found = differences(root, doc)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
