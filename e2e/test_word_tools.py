#!/usr/bin/python3
"""The word-set boxes' context menu as a user reaches it: a right click on a box, a choice in
the menu, and the saved file read back with quorin-datafile."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_documents import Editor, dump, text_of, words_of  # noqa: E402

SESSION = None
# The word tools end the menu: Up from the first item wraps round to them.
DEDUPE = 1
SORT = 2


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


class WordTools(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        SESSION.start()
        cls.editor = Editor(SESSION)
        cls.editor.show_language_page()

    def menu_choice(self, box, ups):
        """Opens the box's context menu with a right click and chooses the item `ups` from
        its end by the keys, as the menu's items are (its accessible names are checked by the
        text views' own tests)."""
        x, y, width, height = harness.extents(box)
        self.editor.click_at(x + width - 30, y + height // 2)
        SESSION.xdotool("click", 3)
        harness.wait_until(self.menu_shown, what="the context menu")
        SESSION.screenshot("word-tools-menu")
        for _ in range(ups):
            SESSION.key("Up")
        SESSION.key("Return")

    @staticmethod
    def menu_shown():
        # A popup is a window that the window manager does not manage.
        for window in SESSION._windows():
            try:
                if window.get_attributes().override_redirect:
                    return True
            except Exception:
                continue
        return False

    def test_sort_and_dedupe_from_the_context_menu_are_saved_and_undone(self):
        editor = self.editor
        box = editor.word_set("Keywords")
        editor.type_into(box, "pear Apple fig apple pear")
        editor.wait_keywords("pear Apple fig apple pear")

        self.menu_choice(box, SORT)
        # Not case sensitive: equal words keep their order.
        editor.wait_keywords("Apple apple fig pear pear")
        SESSION.screenshot("word-tools-sorted")
        path = editor.save_as("sorted.Language", first=True)
        self.assertEqual(words_of(dump(path), 0), ["Apple", "apple", "fig", "pear", "pear"])

        self.menu_choice(box, DEDUPE)
        editor.wait_keywords("Apple fig pear")
        editor.key("ctrl+z")
        editor.wait_keywords("Apple apple fig pear pear")
        # Back at the saved text: the title has no mark of changes.
        harness.wait_until(lambda: not SESSION.window_title(editor.window).startswith("*"),
                           what="the title without the changed mark")
        editor.key("ctrl+z")
        editor.wait_keywords("pear Apple fig apple pear")
        harness.wait_until(lambda: SESSION.window_title(editor.window).startswith("*"),
                           what="the title with the changed mark")
        editor.key("ctrl+y")
        editor.key("ctrl+y")
        editor.wait_keywords("Apple fig pear")
        editor.key("ctrl+s")
        harness.wait_until(lambda: words_of(dump(path), 0) == ["Apple", "fig", "pear"],
                           what="the deduplicated words saved")
        self.assertIn("pear", text_of(box))


if __name__ == "__main__":
    harness.main_guard(unittest.main)
