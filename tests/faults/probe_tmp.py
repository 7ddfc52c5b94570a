import sys, unittest
from faults import FrontJourney
import test_cut_connection as t
class P(FrontJourney):
    def test_probe(self):
        p = self.player("--size", t.SIZE)
        p.register("Probe", t.X, t.Y); p.send("wait 1")
        p.tap("text", "Skip guide ›"); p.send("wait 1")
        t.room_list(self, p)
        for n in p.tree():
            if n["class"] == "MenuItem" or n.get("text"): print(n)
        self.front.cut()
        p.tap(t.X + 331, t.Y - 50)
        for i in range(20):
            p.send("wait 2"); print(p.state()["windows"])
        print(p.log_tail(30))
        self.front.mend()
unittest.main(argv=["x"])
