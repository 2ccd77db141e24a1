#pragma once
// The drawings behind every embedded picture: button looks, icons, list entries, timeline
// pieces, cursors, backgrounds and the preview player's skins. Each function draws one picture
// at the size it is asked for; the tables (PictureTable.inc, SkinTable.inc) say which and how
// big.

#include <string>
#include <wx/image.h>

namespace NPictureDraw {

enum class EIcon {
    NewDoc,
    Folder,
    Disk,
    Scissors,
    TwoPages,
    Clipboard,
    ArrowBack,
    ArrowForward,
    Screen,
    Export,
    MotionPath,
    Cloud,
    Shrink,
    Enlarge,
    StripTop,
    StripCenter,
    StripBottom,
    ArrowFilled,
    ArrowHollow,
    CornerPoint,
    Rectangle,
    Ellipse,
    Hexagon,
    Star,
    Line,
    Pencil,
    PenNib,
    LetterT,
    Bucket,
    Dropper,
    Grid,
    GridSnap,
    Minus,
    Plus,
    DropDown,
    Field,
    PagePlay,
    ToFirst,
    StepBack,
    Play,
    Pause,
    StepForward,
    ToLast,
    Stop,
    ClipPlay,
    House,
    AddPicture,
    WordApply,
    GripDots,
    GripPlain,
    DocRow,
    FilmCard,
    PadCard,
    FlipCard,
    PageCard,
    AddCard,
    SharvoLogo,
    StartupBack,
    WordNewDoc,
    WordOpenDoc,
    WordNewTemp,
    WordNewDigicam,
    WordOpenPreFile,
    DrawTool,
    DrawOpt,
    InsertMarker,
    Cursor,
    CloseBox,
    Pin,
    ItemBar,
    ItemBarSelected,
    UnitBar,
    UnitBarSelected,
    VideoStrip,
    SoundStrip,
    MaskStrip,
    MoveStrip,
    AlphaStrip,
    EffectStrip,
    Eye,
    MaskColumn,
    MaskEnd,
    FolderSmall,
    VideoPlaceholder,
    AnimationKind,
};

// The four looks of a button, in the order of their accessors' names.
enum class ELook { Disable = 0, Normal = 1, Over = 2, Push = 3 };

// A button of the given icon in one look.
wxImage DrawButton(EIcon icon, int width, int height, ELook look);
// A list entry, plain or selected.
wxImage DrawListEntry(EIcon icon, int width, int height, bool selected);
// A single picture, or picture `index` of a numbered set.
wxImage DrawPicture(EIcon icon, int width, int height, int index);

// One skin of the preview player's control bar: "back", "cursor", or a button (head, prev,
// play, stop, next, tail) in the look named by its suffix ("", "_d", "_h", "_p"). Opaque.
wxImage DrawSkin(const std::string& button, const std::string& suffix, int width, int height);

}  // namespace NPictureDraw
