#!/usr/bin/python3
"""The question before a save of a document with likely mistakes, as a user meets it: a word
in two sets on the Language Editor, Ctrl+S, Cancel (nothing written, no panel), then
"Save anyway" (written)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import test_documents as documents  # noqa: E402

MISTAKE = 'word "if" is in Keywords and Custom set 2'

SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


class SaveWarnings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = SESSION
        SESSION.start()
        cls.editor = documents.Editor(SESSION)
        cls.editor.show_language_page()

    def warning(self):
        """The alert whose text names the mistake."""
        editor = self.editor

        def find():
            for node in editor.dialogs("Alert"):
                if any(MISTAKE in label.name
                       for label in documents.descendants(node, "label")):
                    return node
            return None
        return harness.wait_until(find, what="the warning before the save")

    def answer(self, button):
        alert = self.warning()
        buttons = [node.name for node in documents.descendants(alert, "push button")]
        self.editor.click(harness.find_accessible(alert, role_name="push button", name=button))
        self.editor.dialog_gone(alert)
        return buttons

    def test_cancel_writes_nothing_and_save_anyway_saves(self):
        editor = self.editor
        editor.type_into(editor.word_set("Keywords"), "if else")
        path = editor.save_as("warned.Language", first=True)
        self.assertEqual(documents.words_of(documents.dump(path), 0), ["if", "else"])
        saved = documents.read_bytes(path)

        editor.type_into(editor.word_set("Custom set 2"), "if")
        editor.key("ctrl+s")
        self.session.screenshot("save-warning")
        self.assertEqual(self.answer("Cancel"), ["Cancel", "Save anyway"])
        # Typing reaches the page after whatever the Cancel left to do: by then a save or a
        # panel would have come.
        editor.type_into(editor.word_set("Keywords"), " while")
        editor.wait_keywords("if else while")
        self.assertEqual(documents.read_bytes(path), saved)
        self.assertEqual(editor.dialogs("Save As"), [])

        editor.key("ctrl+s")
        self.answer("Save anyway")
        harness.wait_until(lambda: documents.read_bytes(path) != saved, what="the saved file")
        document = documents.dump(path)
        self.assertEqual(documents.words_of(document, 0), ["if", "else", "while"])
        self.assertEqual(documents.words_of(document, 2), ["if"])

        # Save as asks first, before its panel.
        editor.key("ctrl+shift+s")
        self.answer("Cancel")
        editor.type_into(editor.word_set("Keywords"), " do")
        editor.wait_keywords("if else while do")
        self.assertEqual(editor.dialogs("Save As"), [])


if __name__ == "__main__":
    unittest.main()
