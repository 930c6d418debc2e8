#!/usr/bin/python3
"""The main window's tab strip as a user and as assistive technology see it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402

PANEL = (216, 216, 216)
TAB_GREY = (200, 200, 200)


def tab_state(node):
    import pyatspi
    states = node.getState()
    return {
        "selected": states.contains(pyatspi.STATE_SELECTED),
        "showing": states.contains(pyatspi.STATE_SHOWING),
    }


extents = harness.extents


class MainWindow(harness.EditorTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.strip = harness.wait_until(
            lambda: harness.find_accessible(cls.app, role_name="page tab list"),
            what="the page tab list")

    def setUp(self):
        # Every test starts on the first page, as the program starts.
        first = self.tabs()[0]
        if not tab_state(first)["selected"]:
            x, y, width, _ = extents(first)
            self.session.click(x + width // 2, y + 12)
            harness.wait_until(lambda: tab_state(first)["selected"], what="tab 0 selected")

    def tabs(self):
        children = [self.strip.getChildAtIndex(i) for i in range(self.strip.childCount)]
        return [child for child in children if child.getRoleName() == "page tab"]

    def strip_pixel(self, tab):
        """A pixel inside the tab, right of its label and below its top edge."""
        x, y, width, _ = extents(tab)
        return self.session.pixel(x + width - 6, y + 4)

    def test_the_strip_shows_two_tabs_and_the_first_page(self):
        tabs = self.tabs()
        self.assertEqual([tab.name for tab in tabs], ["Tag Editor", "Language Editor"])
        self.assertEqual([tab.getRoleName() for tab in tabs], ["page tab", "page tab"])
        self.assertTrue(tab_state(tabs[0])["selected"])
        self.assertFalse(tab_state(tabs[1])["selected"])
        # The selected tab is panel-coloured and opens into the page; the other one is grey.
        self.assertEqual(self.session.geometry(self.window), (50, 25, 721, 526))
        harness.wait_until(lambda: self.strip_pixel(tabs[0]) == PANEL, what="tab 0 in panel")
        self.assertEqual(self.strip_pixel(tabs[1]), TAB_GREY)
        x, y, width, height = extents(tabs[0])
        self.assertEqual((x, y, height), (50, 25, 25), "the first tab sits in the corner")
        self.assertEqual(extents(tabs[1])[0], x + width, "the second tab follows at once")
        self.session.screenshot("main-window")

    def test_a_click_on_the_second_tab_shows_the_second_page(self):
        tabs = self.tabs()
        x, y, width, _ = extents(tabs[1])
        self.session.click(x + width // 2, y + 12)
        harness.wait_until(lambda: tab_state(tabs[1])["selected"], what="tab 1 selected")
        self.assertFalse(tab_state(tabs[0])["selected"])
        harness.wait_until(lambda: self.strip_pixel(tabs[1]) == PANEL, what="tab 1 in panel")
        self.assertEqual(self.strip_pixel(tabs[0]), TAB_GREY)
        language = harness.find_accessible(self.app, name="Quorin Language Editor")
        tag = harness.find_accessible(self.app, name="Quorin Tag Editor")
        self.assertIsNotNone(language)
        self.assertIsNotNone(tag)
        harness.wait_until(lambda: tab_state(language)["showing"], what="language page shown")
        self.assertFalse(tab_state(tag)["showing"])
        self.session.screenshot("main-window-second-tab")

    def test_assistive_technology_can_select_a_tab(self):
        tabs = self.tabs()
        action = tabs[1].queryAction()
        self.assertGreater(action.nActions, 0, "a page tab offers an action")
        action.doAction(0)
        harness.wait_until(lambda: tab_state(tabs[1])["selected"], what="tab 1 selected")
        harness.wait_until(lambda: self.strip_pixel(tabs[1]) == PANEL, what="tab 1 in panel")
        # And back by the first tab's own action.
        tabs[0].queryAction().doAction(0)
        harness.wait_until(lambda: tab_state(tabs[0])["selected"], what="tab 0 selected")
        harness.wait_until(lambda: self.strip_pixel(tabs[0]) == PANEL, what="tab 0 in panel")


if __name__ == "__main__":
    harness.main_guard(unittest.main)
