#!/usr/bin/env python3
"""The translator's check (tools/check-translation.py): every catalogue of the
repository passes it, and a catalogue with planted faults is refused, each
fault named with the message, by how much it is too wide, and the character
no font has. Usage: check_translation_test.py SOURCE_DIR"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')
TOOL = os.path.join(ROOT, 'tools', 'check-translation.py')
PO = os.path.join(ROOT, 'po')
LIMITS = os.path.join(PO, 'limits.tsv')


def run(catalogue):
    done = subprocess.run([sys.executable, TOOL, catalogue, '--limits', LIMITS],
                          capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def planted(text, msgid, new):
    """text with the translation of msgid (a one-line message) replaced."""
    pattern = re.compile(r'(msgid "' + re.escape(msgid) + r'"\nmsgstr )"[^\n]*"')
    out, n = pattern.subn(lambda m: m.group(1) + '"' + new + '"', text)
    assert n == 1, msgid
    return out


class TheRepositorysCatalogues(unittest.TestCase):
    def test_every_catalogue_passes(self):
        with open(os.path.join(PO, 'LINGUAS'), encoding='utf-8') as f:
            languages = [w for line in f if not line.startswith('#') for w in line.split()]
        for lang in ['it'] + languages:
            with self.subTest(lang=lang):
                status, out = run(os.path.join(PO, lang + '.po'))
                self.assertEqual(status, 0, '\n'.join(out))


class PlantedFaults(unittest.TestCase):
    def test_each_fault_is_named(self):
        with open(os.path.join(PO, 'en.po'), encoding='utf-8') as f:
            text = f.read()
        text = planted(text, 'Ind. ELETTROTECNICO', 'ELECTRICAL ENGINEERING')   # 22 of 19 columns
        text = planted(text, 'reale', 'real\u4e2d')                             # a character no font has
        text = planted(text, 'Valor massimo della sinusoide1 : ', 'Peak value of sinusoid 1')
        text = planted(text, 'Vuoi continuare ? (S/N) : ', 'Continue? (Y/X): ')
        text = planted(text, 'Rappresentazione istantanea :', 'Instantaneous representation ' * 4)
        text = planted(text, 'unknown option %s', 'unknown option %d')
        text = planted(text, 'invalid UTF-8', '')
        text = text.replace('msgid "no sound: %s"', '#, fuzzy\nmsgid "no sound: %s"', 1)
        # A plural message with a form left empty.
        text = re.sub(r'(msgid "grado"\nmsgid_plural "gradi"\nmsgstr\[0\] "[^"]*"\nmsgstr\[1\] )"[^"]*"',
                      r'\1""', text, count=1)
        # A line of the runner's --help (in its translation, after its msgid).
        line = '"Runs ondaviva on an in-memory screen, typing the keys of a key script.\\n"'
        head, tail = text.rsplit(line, 1)
        text = head + line.replace('script.', 'script, far too wide.') + tail
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, 'xx.po')
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
            status, out = run(path)
        self.assertEqual(status, 1)
        report = '\n'.join(out)
        expected = [
            r'"ELECTRICAL ENGINEERING" does not fit: 22 columns wide, 3 more than the 19 '
            r'"Ind\. ELETTROTECNICO" has',
            r"character '\u4e2d' \(U\+4E2D\) in \"real\u4e2d\": the stroked font has no glyph for it",
            r'"Peak value of sinusoid 1" must end with ": "',
            r'"Continue\? \(Y/X\): " does not show the answer that ends the program',
            r'"(Instantaneous representation ){4}" does not fit: \d+ pixels wide, \d+ more than the 359 '
            r'"Rappresentazione istantanea :" has',
            r'the translation of "unknown option %s" has not the same %s and %d',
            r'not translated: "invalid UTF-8"',
            r'marked fuzzy \(the program does not use it\): "no sound: %s"',
            r'not translated: "grado"',
            r'line \d+ of the translation of "usage: ondaviva-headless .*" is 84 columns wide, 3 more than the 81 ',
        ]
        for e in expected:
            self.assertRegex(report, e)
        # Each line names the catalogue and the line of the translation;
        # nothing else is reported.
        self.assertEqual(len(out), len(expected) + 1, report)
        for line in out[:-1]:
            self.assertRegex(line, r'xx\.po:\d+: ')


if __name__ == '__main__':
    unittest.main()
