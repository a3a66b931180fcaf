// What the developer panels ask of the running game. The panels sit below the board and the
// interface, so the scene that owns them implements this on its play controller and screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/Math.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// One nut colour as the colour editor edits it: the base and the glow of its material.
struct NutMaterialColor {
    engine::Color color = engine::Color::White();
    engine::Color emission = engine::Color::Black();

    friend bool operator==(const NutMaterialColor&, const NutMaterialColor&) = default;
};

class DevGameActions {
public:
    virtual ~DevGameActions() = default;

    /// Starts `level` on the board at once, whatever is showing.
    virtual void PlayLevel(const Level& level) = 0;
    /// Sets the player's level to `n` and starts catalogue level n; an error when its file
    /// cannot be read (the record then keeps its level).
    virtual engine::Status GoToLevel(int n) = 0;
    /// Skips the level on the board as won; an error when no level is being played.
    virtual engine::Status WinLevel() = 0;
    virtual void AddGem(int count, std::string_view placement) = 0;
    /// Shows or hides the whole interface over the board.
    virtual void SetInterfaceShown(bool shown) = 0;
    /// Which background picture shows: the portrait one or the wide one.
    virtual void ShowWideBackground(bool wide) = 0;
    /// Shows the picture file at `file` as both background pictures.
    virtual void SetBackgroundPicture(const std::string& file) = 0;

    /// A pointer-down on column `index`, through the game's own tap path; false when the
    /// board did not take it.
    virtual bool TapColumn(int index) = 0;
    /// The board takes taps: set up, no nut flying in, no popup over it.
    virtual bool BoardReady() const = 0;
    virtual const Level& CurrentLevel() const = 0;
    virtual bool LevelWon() const = 0;
    /// Takes the board's last move back through its undo; an error when there is none.
    virtual engine::Status UndoMove() = 0;

    /// The nut colour table, indexed by TypeHop value (0 .. 12).
    virtual std::vector<NutMaterialColor> NutColors() const = 0;
    virtual void SetNutColors(const std::vector<NutMaterialColor>& colors) = 0;
};

}  // namespace boltwise
