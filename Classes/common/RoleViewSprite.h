#pragma once

#include "engine/Sprite.h"

/// A player's figure: the body by sex and on it a picture for each worn piece, or the default one of an empty slot.
/// Each piece's tag is also its z-order.
class RoleViewSprite : public engine::Sprite {
public:
    enum Piece { kOther2 = 1, kBase = 2, kShoe = 3, kFace = 4, kHair = 5, kCoat = 6, kOther1 = 7, kOther3 = 8 };

    /// Null when the body's picture is missing.
    static RoleViewSprite* initRoleSprite(int sex, int weapon, int hair, int face, int coat, int shoe, int other1,
                                          int other2, int other3);
    /// The logged-in player's figure: an expired piece is left empty.
    static RoleViewSprite* initUserRoleSprite(int sex, int weapon, int hair, int face, int coat, int shoe, int other1,
                                              int other2, int other3);
    /// The head only.
    static RoleViewSprite* initRoleHeadSprite(int sex, int hair, int face, int other1);

    void changeHairByTid(int id);
    void changeFaceByTid(int id);
    void changeCoatByTid(int id);
    void changeShoeByTid(int id);
    void changeOther1ByTid(int id);
    void changeOther2ByTid(int id);
    void changeOther3ByTid(int id);

    bool isBoy() const { return sex_ != 0; }
    int weapon() const { return weapon_; }

private:
    static RoleViewSprite* made(int sex, int weapon, int hair, int face, int coat, int shoe, int other1, int other2,
                                int other3);
    /// The set-up: every piece on the body.
    void buildPieces();
    void initHead();
    /// Adds a piece centred at `at`; a missing picture leaves it out.
    engine::Sprite* addPiece(const std::string& picture, Piece piece, engine::Vec2 at);
    void changePiece(Piece piece, int id, const char* slot);
    /// Removes the piece for id 0, else shows it, adding it at `at` when the figure has none yet.
    void changeOptionalPiece(Piece piece, int id, engine::Vec2 at);
    std::string defaultPicture(const char* slot) const;
    engine::Vec2 middle() const { return size().center(); }

    int sex_ = 0;
    int weapon_ = 0;
    int hair_ = 0;
    int face_ = 0;
    int coat_ = 0;
    int shoe_ = 0;
    int other1_ = 0;
    int other2_ = 0;
    int other3_ = 0;
};
