"""Player cards, rankings, friends, mail, tasks, gifts and notices."""
