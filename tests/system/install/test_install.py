#!/usr/bin/python3
"""cmake --install puts the program, its desktop entry, icons and MIME types where a Linux
desktop looks for them, and each file is valid for the tool that reads it."""

import os
import shutil
import subprocess
import tempfile
import unittest

BINARY_DIR = os.environ["QUORIN_BINARY_DIR"]


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="quorin-install-")
        subprocess.run(["cmake", "--install", BINARY_DIR, "--prefix", cls.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        cls.share = os.path.join(cls.prefix, "share")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_every_file_lands_in_its_place(self):
        expected = [
            "bin/quorin-tag-editor",
            "share/applications/quorin-tag-editor.desktop",
            "share/icons/hicolor/16x16/apps/quorin-tag-editor.png",
            "share/icons/hicolor/32x32/apps/quorin-tag-editor.png",
            "share/icons/hicolor/scalable/apps/quorin-tag-editor.svg",
            "share/mime/packages/quorin-tag-editor.xml",
            "share/metainfo/org.quorin.tageditor.metainfo.xml",
        ]
        for path in expected:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)), path)
        self.assertTrue(os.access(os.path.join(self.prefix, expected[0]), os.X_OK))

    def test_the_desktop_entry_is_valid(self):
        result = subprocess.run(
            ["desktop-file-validate",
             os.path.join(self.share, "applications", "quorin-tag-editor.desktop")],
            capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_the_desktop_entry_opens_files_of_the_two_data_types_only(self):
        entry = {}
        with open(os.path.join(self.share, "applications", "quorin-tag-editor.desktop")) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                entry.setdefault(key, value)
        # %F: the file manager passes every file chosen, as paths.
        self.assertEqual(entry["Exec"], "quorin-tag-editor %F")
        # Claiming any other type (application/octet-stream above all) would make the editor
        # the default for files it cannot open.
        self.assertEqual(set(filter(None, entry["MimeType"].split(";"))),
                         {"application/x-quorin-tag-data", "application/x-quorin-language-data"})

    def test_data_files_are_known_by_their_extensions(self):
        subprocess.run(["update-mime-database", os.path.join(self.share, "mime")], check=True,
                       capture_output=True)
        with open(os.path.join(self.share, "mime", "globs2")) as globs:
            entries = {tuple(line.strip().split(":")[1:3]) for line in globs
                       if not line.startswith("#")}
        self.assertIn(("application/x-quorin-tag-data", "*.Tag"), entries)
        self.assertIn(("application/x-quorin-language-data", "*.Language"), entries)


if __name__ == "__main__":
    unittest.main()
