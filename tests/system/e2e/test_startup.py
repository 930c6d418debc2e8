#!/usr/bin/python3
"""Start-up as a user sees it: one window, its title, place and size."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

TITLE = harness.EDITOR_TITLE


class StartUp(unittest.TestCase):
    def test_one_window_with_title_place_and_size(self):
        with harness.Session(accessibility=False) as session:
            session.start()
            window = session.wait_window(TITLE)
            harness.wait_until(lambda: session.geometry(window)[:2] == (50, 25),
                               what="window at (50, 25)")
            self.assertEqual(session.geometry(window), (50, 25, 721, 526))
            self.assertEqual(len(session.find_windows(TITLE)), 1)
            session.screenshot("startup")

    def test_closing_the_window_ends_the_program(self):
        with harness.Session(accessibility=False) as session:
            session.start()
            window = session.wait_window(TITLE)
            session.close_window(window)
            code, out, _ = session.app_output(timeout=10)
            self.assertEqual(code, 0)
            self.assertEqual(out, "")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
