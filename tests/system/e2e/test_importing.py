#!/usr/bin/python3
"""Importing as a user does it: a DTD chosen in the Tag Editor's Open panel becomes a new,
changed document, which Save as writes and quorin-datafile reads back; a word list chosen in
the Language Editor's Open panel likewise.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_documents as documents  # noqa: E402

DTD = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/loose.dtd"
GEANY_HTML = "/usr/share/geany/filedefs/filetypes.html"

SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()
    documents.SESSION = SESSION


def tearDownModule():
    SESSION.__exit__(None, None, None)


class TagImport(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.editor = documents.start_editor(tag_page=True)

    def tag_names(self):
        import pyatspi
        lists = [node for node in documents.descendants(self.editor.page, "list")
                 if node.getState().contains(pyatspi.STATE_SHOWING)]
        if not lists:
            return []
        tags = sorted(lists, key=lambda node: documents.extents(node)[0])[0]
        return [tags.getChildAtIndex(i).name for i in range(tags.childCount)]

    def test_a_dtd_opened_from_the_panel_is_saved_and_read_back(self):
        editor = self.editor
        editor.key("ctrl+o")
        dialog = editor.choose_file("Open", DTD, replace=True)
        editor.dialog_gone(dialog)
        harness.wait_until(lambda: len(self.tag_names()) == 89, what="the 89 tags")
        self.assertEqual(self.tag_names()[:4], ["tt", "i", "b", "u"])
        self.assertEqual(documents.text_of(editor.field("Name (label):")), "HTML")
        SESSION.screenshot("importing-dtd-opened")

        path = editor.save_as("html401.Tag", first=True)
        document = documents.dump(path)
        descriptor = document["Quorin_tag_data_file_descriptor"]
        self.assertEqual(descriptor["doctype_version"], ["4.01"])
        self.assertEqual(descriptor["doctype_DTD"], ["Transitional"])
        tags = document["tags"]
        self.assertEqual(len(tags), 89)
        self.assertEqual(tags["br"][0]["pair_tag"], [False])
        self.assertEqual(tags["table"][0]["type"], [2])
        # Saved: New asks nothing.
        editor.press("New")
        harness.wait_until(lambda: self.tag_names() == [], what="the empty list")
        self.assertEqual(editor.dialogs("Alert"), [])


class LanguageImport(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.editor = documents.start_editor()

    def test_a_geany_filetype_opened_from_the_panel(self):
        editor = self.editor
        editor.key("ctrl+o")
        dialog = editor.choose_file("Open", GEANY_HTML, replace=True)
        editor.dialog_gone(dialog)
        harness.wait_until(lambda: editor.keywords().startswith("^aria- ^data- a abbr"),
                           what="the html keywords")
        SESSION.screenshot("importing-words-opened")
        # Its sets share words (HTML, JavaScript and PHP keywords alike): the warning comes.
        path = editor.save_as("html.Language", first=True, warned=True)
        document = documents.dump(path)
        self.assertEqual(documents.words_of(document, 5),
                         ["ELEMENT", "DOCTYPE", "ATTLIST", "ENTITY", "NOTATION"])


if __name__ == "__main__":
    unittest.main()
