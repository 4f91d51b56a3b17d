/*
 * Reads the main window's geometry and toolbar places from the settings file, fits them to the
 * screen and writes them back. WindowGeometry::read takes each key or keeps its default and
 * records whether any size key was present. fittedTo then substitutes firstStart's layout when
 * none was present and clamps size, position and panes to the screen. Toolbar places are read only
 * when their section exists, each clamped to the window's size; hidden upper toolbars are not
 * written.
 */
#include "workspace/window/window_settings.h"

#include <algorithm>

#include "vocabulary/fixed_texts.h"

namespace pavik {
namespace {

constexpr std::string_view TB1Pos = "TB1Pos";
constexpr std::string_view TB2Pos = "TB2Pos";

// `value` within 0..limit (a negative limit counts as 0).
int within(int value, int limit) { return std::clamp(value, 0, std::max(limit, 0)); }

}  // namespace

WindowGeometry WindowGeometry::read(const IniFile& ini) {
    WindowGeometry g;
    g.PosX = ini.ReadInteger(SectionSystem, "PosX", g.PosX);
    g.PosY = ini.ReadInteger(SectionSystem, "PosY", g.PosY);
    g.width = ini.ReadInteger(SectionSystem, "width", g.width);
    g.height = ini.ReadInteger(SectionSystem, "height", g.height);
    g.WidthStruct = ini.ReadInteger(SectionSystem, "WidthStruct", g.WidthStruct);
    g.WidthTarget = ini.ReadInteger(SectionSystem, "WidthTarget", g.WidthTarget);
    g.HeightTop = ini.ReadInteger(SectionSystem, "HeightTop", g.HeightTop);
    g.Maximized = ini.ReadBool(SectionSystem, "Maximized", g.Maximized);
    g.Saved = false;
    for (const char* key : {"PosX", "PosY", "width", "height", "WidthStruct", "WidthTarget", "HeightTop"})
        g.Saved = g.Saved || ini.ValueExists(SectionSystem, key);
    return g;
}

WindowGeometry WindowGeometry::firstStart(const TRect& screen) {
    const WindowGeometry d;
    // A zero or negative screen size counts as 1. Example: a 1600 x 1000 screen at 0,0 gives a
    // 1280 x 800 window at 160,100, with WidthStruct 384, WidthTarget 256 and HeightTop 534 (the
    // +2 rounds 533.3 up).
    const int screenWidth = std::max(screen.width(), 1);
    const int screenHeight = std::max(screen.height(), 1);
    WindowGeometry g;
    g.width = screenWidth * 4 / 5;
    g.height = screenHeight * 4 / 5;
    g.PosX = screen.left + (screenWidth - g.width) / 2;
    g.PosY = screen.top + (screenHeight - g.height) / 2;
    g.WidthStruct = std::max(d.WidthStruct, g.width * 3 / 10);
    g.WidthTarget = std::max(d.WidthTarget, g.width / 5);
    g.HeightTop = (2 * g.height + 2) / 3;
    return g;
}

void WindowGeometry::write(IniFile& ini) const {
    ini.WriteInteger(SectionSystem, "Version", BuildNo);
    // Maximized is always written as false, whatever the field holds.
    ini.WriteBool(SectionSystem, "Maximized", false);
    ini.WriteInteger(SectionSystem, "PosX", PosX);
    ini.WriteInteger(SectionSystem, "PosY", PosY);
    ini.WriteInteger(SectionSystem, "width", width);
    ini.WriteInteger(SectionSystem, "height", height);
    ini.WriteInteger(SectionSystem, "WidthStruct", WidthStruct);
    ini.WriteInteger(SectionSystem, "WidthTarget", WidthTarget);
    ini.WriteInteger(SectionSystem, "HeightTop", HeightTop);
}

WindowGeometry WindowGeometry::fittedTo(const TRect& screen) const {
    // The screen's edges come from the system, not from the file: their arithmetic is safe.
    const int screenWidth = std::max(screen.width(), 1);
    const int screenHeight = std::max(screen.height(), 1);
    WindowGeometry g = *this;
    if (!Saved) {
        g = firstStart(screen);
        // Only Maximized is kept from the file when no size was saved.
        g.Maximized = Maximized;
    }
    // The lower bound is no more than the screen, which std::clamp needs: on a 150-wide screen it
    // is 150, not MinWidth.
    g.width = std::clamp(g.width, std::min(MinWidth, screenWidth), screenWidth);
    g.height = std::clamp(g.height, std::min(MinHeight, screenHeight), screenHeight);
    // Clamped after the size, so the upper bound is never below screen.left. For example, a width
    // of 1280 on a 1600-wide screen moves PosX 500 to 320.
    g.PosX = std::clamp(g.PosX, screen.left, screen.left + screenWidth - g.width);
    g.PosY = std::clamp(g.PosY, screen.top, screen.top + screenHeight - g.height);
    g.WidthStruct = within(g.WidthStruct, g.width);
    g.WidthTarget = within(g.WidthTarget, g.width);
    g.HeightTop = within(g.HeightTop, g.height);
    return g;
}

std::optional<UpperToolBarPlaces> UpperToolBarPlaces::read(const IniFile& ini, int windowWidth, int windowHeight) {
    if (!ini.SectionExists(TB1Pos)) return std::nullopt;
    UpperToolBarPlaces places;
    for (size_t i = 0; i < Names.size(); ++i) {
        const std::string key(Names[i]);
        // A missing key reads as 0; each place is clamped within the window.
        places.bands[i] = {within(ini.ReadInteger(TB1Pos, key + ".left", 0), windowWidth),
                           within(ini.ReadInteger(TB1Pos, key + ".top", 0), windowHeight)};
    }
    return places;
}

void UpperToolBarPlaces::write(IniFile& ini, const std::array<bool, 4>& shown) const {
    for (size_t i = 0; i < Names.size(); ++i) {
        // The keys of a hidden toolbar keep their earlier values.
        if (!shown[i]) continue;
        const std::string key(Names[i]);
        ini.WriteInteger(TB1Pos, key + ".top", bands[i].top);
        ini.WriteInteger(TB1Pos, key + ".left", bands[i].left);
    }
}

std::optional<LowerToolBarPlaces> LowerToolBarPlaces::read(const IniFile& ini, int windowWidth) {
    if (!ini.SectionExists(TB2Pos)) return std::nullopt;
    // The section's absence gives none; each missing key reads as 0 and is clamped within the
    // window's width.
    return LowerToolBarPlaces{within(ini.ReadInteger(TB2Pos, "mnuFile.left", 0), windowWidth),
                              within(ini.ReadInteger(TB2Pos, "cmbPreview.left", 0), windowWidth),
                              within(ini.ReadInteger(TB2Pos, "cmbDoctype.left", 0), windowWidth)};
}

void LowerToolBarPlaces::write(IniFile& ini) const {
    ini.WriteInteger(TB2Pos, "mnuFile.left", toolBar);
    ini.WriteInteger(TB2Pos, "cmbPreview.left", preview);
    ini.WriteInteger(TB2Pos, "cmbDoctype.left", docType);
}

}  // namespace pavik
