#!/usr/bin/python3
"""The editor as a desktop program: the document's name in the title.

Files are made in the session's home directory, where the file dialog starts.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from test_documents import Editor  # noqa: E402

TITLE = harness.EDITOR_TITLE


def titled(name):
    return name + " \u2013 " + TITLE


# One X server and one pair of buses for the whole file: the accessibility client of this
# process stays with the buses it first met.
SESSION = None


def setUpModule():
    global SESSION
    SESSION = harness.Session()
    SESSION.__enter__()


def tearDownModule():
    SESSION.__exit__(None, None, None)


def start_editor(*args):
    """Ends the program of the last test, if it still runs, and starts it with `args`."""
    if SESSION.app is not None and SESSION.app.poll() is None:
        SESSION.app.terminate()
        SESSION.app.wait(timeout=10 * harness.SLOWDOWN)
    SESSION.args = list(args)
    SESSION.start()
    return Editor(SESSION)


class DesktopTestCase(unittest.TestCase):
    def wait_title(self, editor, expected):
        """The window's title, and the accessible frame's name, become `expected`."""
        try:
            harness.wait_until(lambda: SESSION.window_title(editor.window) == expected,
                               what="the title %r" % expected)
            frame = editor.app.getChildAtIndex(0)
            harness.wait_until(lambda: frame.name == expected,
                               what="the accessible title %r" % expected)
        except TimeoutError:
            SESSION.screenshot("desktop-title-failed")
            raise AssertionError("the title is %r, not %r"
                                 % (SESSION.window_title(editor.window), expected))


class Title(DesktopTestCase):
    def test_the_title_names_the_document_of_the_page_shown(self):
        editor = start_editor()
        self.wait_title(editor, TITLE)
        editor.show_language_page()
        editor.type_into(editor.word_set("Keywords"), "alpha")
        self.wait_title(editor, titled("*Untitled"))
        SESSION.screenshot("desktop-title-untitled")

        editor.save_as("title.Language", keys=True, first=True)
        self.wait_title(editor, titled("title.Language"))

        editor.type_into(editor.word_set("Keywords"), " beta")
        self.wait_title(editor, titled("*title.Language"))
        SESSION.screenshot("desktop-title-changed")

        # The other page has neither file nor change.
        editor.show_tag_page()
        self.wait_title(editor, TITLE)
        editor.show_language_page()
        self.wait_title(editor, titled("*title.Language"))
        editor.key("ctrl+s")
        self.wait_title(editor, titled("title.Language"))


if __name__ == "__main__":
    harness.main_guard(unittest.main)
