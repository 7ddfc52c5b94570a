"""The back key asks before quitting, and quitting ends the game well."""

import unittest

from journey import ANSWER_TIMEOUT, Journey


class Quit(Journey):
    def question_count(self, player, question):
        return sum(1 for node in player.tree() if node.get("text") == question)

    def test_the_back_key_asks_once_and_quits_on_ok(self):
        player = self.player()
        player.visit("LoginScene")
        question = "Quit the game?"

        player.send("back")
        player.until_text(question)
        player.send("back")  # a second press while it asks opens no second question
        self.assertEqual(self.question_count(player, question), 1)
        player.shot("quit-question")

        player.tap("text", "Cancel")
        player.send("wait 0.2")
        self.assertEqual(self.question_count(player, question), 0)
        self.assertEqual(player.state()["scene"], "LoginScene")

        player.send("back")  # after a cancel the question comes again
        player.until_text(question)
        player.tap("text", "OK")
        self.assertEqual(player.process.wait(timeout=ANSWER_TIMEOUT), 0, player.log_tail())


if __name__ == "__main__":
    unittest.main()
