#!/usr/bin/env python3
"""The folder table's check (tools/check-folder-table.py) on small trees of
its own: a table that matches passes; a folder left out of the table and a
folder the table names but the tree lacks are each refused, by name.
Usage: check_folder_table_test.py SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
TOOL = os.path.join(ROOT, 'tools', 'check-folder-table.py')

DOC = """# notes

## Where does X live

| folder | what it holds |
| --- | --- |
| `app/` | the mains; `app/tests/window/` the window tests |
| `platform/` | the shared platform |
| `platform/text/` | texts; its tests in `tests/` |
| `docs/` | notes |
{extra}
## Next
| `ghost/` | a table further down is not the folder table |
"""


def tree(base, folders, cmake_folders=()):
    for folder in folders:
        os.makedirs(os.path.join(base, folder), exist_ok=True)
    for folder in cmake_folders:
        open(os.path.join(base, folder, 'CMakeLists.txt'), 'w').close()


def check(base, extra=''):
    os.makedirs(os.path.join(base, 'docs'), exist_ok=True)
    with open(os.path.join(base, 'docs', 'architecture.md'), 'w', encoding='utf-8') as f:
        f.write(DOC.format(extra=extra))
    done = subprocess.run([sys.executable, TOOL, base], capture_output=True, text=True)
    return done.returncode, done.stdout


def base_tree(base):
    tree(base, ['app/tests/window', 'platform/text/tests', 'build-web/x', '.git', 'docs'],
         ['app', 'app/tests/window', 'platform/text', 'build-web/x'])


class FolderTable(unittest.TestCase):
    def test_a_matching_table_passes(self):
        with tempfile.TemporaryDirectory() as base:
            base_tree(base)
            self.assertEqual(check(base), (0, ''))

    def test_folders_left_out_are_named(self):
        cases = [
            ('tools', []),                              # a top-level folder
            ('platform/sound', []),                     # a folder of the platform
            ('app/tests/tools', ['app/tests/tools']),  # a folder with its own CMakeLists.txt
        ]
        for folder, cmake in cases:
            with self.subTest(folder=folder), tempfile.TemporaryDirectory() as base:
                base_tree(base)
                tree(base, [folder], cmake)
                status, out = check(base)
                self.assertEqual(status, 1)
                self.assertEqual(out, folder + '/ is not in the table\n')

    def test_folders_the_tree_lacks_are_named(self):
        for extra, name in [('| `model/` | the model |\n', 'model'),
                            ('| `app/` | `app/fixtures/` |\n', 'app/fixtures')]:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as base:
                base_tree(base)
                status, out = check(base, extra)
                self.assertEqual(status, 1)
                self.assertEqual(out, 'the table names %s/, which the tree does not have\n' % name)

    def test_no_table_is_refused(self):
        with tempfile.TemporaryDirectory() as base:
            base_tree(base)
            with open(os.path.join(base, 'docs', 'architecture.md'), 'w') as f:
                f.write('# notes\n')
            done = subprocess.run([sys.executable, TOOL, base], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn('no table', done.stdout)


if __name__ == '__main__':
    unittest.main()
