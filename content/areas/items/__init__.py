"""Icons of everything in the bag that is not worn, and the badges that players earn."""
