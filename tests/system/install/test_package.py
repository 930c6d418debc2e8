#!/usr/bin/python3
"""The Debian package holds the programs, the desktop entry, the icons, the file types and
the AppStream description where a Debian system looks for them, and depends on the libraries
the programs link."""

import os
import shutil
import subprocess
import tempfile
import unittest

BINARY_DIR = os.environ["QUORIN_BINARY_DIR"]


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The package of this build, made as scripts/package makes its own.
        cls.scratch = tempfile.mkdtemp(prefix="quorin-package-")
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.scratch, "--config",
                        os.path.join(BINARY_DIR, "CPackConfig.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        debs = [name for name in os.listdir(cls.scratch) if name.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.scratch, debs[0])
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True,
                              capture_output=True, text=True).stdout.strip()

    def test_every_file_lands_in_its_place_and_nothing_else(self):
        found = set()
        for directory, _, files in os.walk(self.root):
            for name in files:
                found.add(os.path.relpath(os.path.join(directory, name), self.root))
        self.assertEqual(found, {
            "usr/bin/quorin-tag-editor",
            "usr/bin/quorin-datafile",
            "usr/share/applications/quorin-tag-editor.desktop",
            "usr/share/icons/hicolor/16x16/apps/quorin-tag-editor.png",
            "usr/share/icons/hicolor/32x32/apps/quorin-tag-editor.png",
            "usr/share/icons/hicolor/scalable/apps/quorin-tag-editor.svg",
            "usr/share/mime/packages/quorin-tag-editor.xml",
            "usr/share/metainfo/org.quorin.tageditor.metainfo.xml",
        })
        for program in ("quorin-tag-editor", "quorin-datafile"):
            self.assertTrue(os.access(os.path.join(self.root, "usr/bin", program), os.X_OK))

    def test_the_package_depends_on_the_libraries_the_programs_link(self):
        self.assertEqual(self.field("Package"), "quorin-tag-editor")
        depends = self.field("Depends")
        for library in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libfontconfig1",
                        "zlib1g", "libc6"):
            self.assertIn(library, depends)

    def test_the_appstream_description_is_valid(self):
        metainfo = os.path.join(self.root, "usr/share/metainfo/org.quorin.tageditor.metainfo.xml")
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("pedantic", result.stdout)


if __name__ == "__main__":
    unittest.main()
