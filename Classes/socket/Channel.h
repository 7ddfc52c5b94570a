#pragma once

/// The distribution channel of this edition of the game, which also chooses its language.
inline int channel_id = 103;
