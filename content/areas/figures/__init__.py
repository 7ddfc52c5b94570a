"""Everybody who appears in the game: portraits, riders and vehicles, monsters, pets and smileys."""
