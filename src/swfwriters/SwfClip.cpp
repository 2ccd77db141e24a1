// Sprites: clips and drawing pads through a nested publish, the empty clip, the one-frame
// clips of shapes and of a dynamic text.

#include "swfwriters/SwfClip.h"

#include "swfwriters/ASCompiler.h"
#include "swfwriters/PublishServices.h"
#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfText.h"

#include "swfkit/ActionBuilder.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineSprite.h"

#include <algorithm>

using namespace NSwfKit;

namespace {

// The page owners whose nested publish is under way, outermost first.
std::vector<const CLuPageOwner*>& PagesBeingPublished()
{
    static std::vector<const CLuPageOwner*> pages;
    return pages;
}

// Pushes on construction and pops on destruction, so the list is restored even when the nested
// publish throws. The destructor drops the last entry whatever it is, so scopes have to end in the
// reverse order of their start.
class CPublishingPages {
public:
    explicit CPublishingPages(const CLuPageOwner* pages) { PagesBeingPublished().push_back(pages); }
    ~CPublishingPages() { PagesBeingPublished().pop_back(); }
    // A copy would pop an entry it had not pushed.
    CPublishingPages(const CPublishingPages&) = delete;
    CPublishingPages& operator=(const CPublishingPages&) = delete;
};

// A placement inside a sprite: place mode New, identity colour transform, no filter list.
std::shared_ptr<CRecord> SpritePlacement(luSwfMovie& movie, SPlacement placement)
{
    placement.mode = EPlaceMode::New;
    placement.colorTransform = SColorTransform{};
    // PlaceObject3 exists from SWF 8 on. The outermost movie's version decides, because the sprite
    // ends up in its file.
    if (movie.GetTopSwfVersion() < 8)
        return std::make_shared<CPlaceObject2>(std::move(placement));
    return std::make_shared<CPlaceObject3>(std::move(placement), std::nullopt);
}

// Toward zero, held inside the 32-bit range (0 for a box size that is not a number).
int32_t Truncated(double value)
{
    // NaN is the one value unequal to itself. It is caught here because std::clamp would pass it
    // through and its conversion to an integer is undefined.
    if (!(value == value))
        return 0;
    // Clamping before the cast keeps the conversion defined: 3000000000.0 becomes 2147483647 and
    // -7.9 becomes -7.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

luSwfSprite::luSwfSprite(int x1, int y1, int x2, int y2) : luSwfShape(x1, y1, x2, y2)
{
    m_fillType = kFillNone;
}

void luSwfSprite::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}

// The sprite is appended at the current end of the records, so the caller must have written the
// definitions of what the control records place before calling this.
void luSwfSprite::AppendSprite(TSwfRecords& records, luSwfMovie& movie, TSwfRecords control)
{
    const int id = movie.GetTopMovie().GetNewID();
    records.push_back(std::make_shared<CDefineSprite>(id, std::move(control)));
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfSprite::AppendEmptySprite(TSwfRecords& records, luSwfMovie& movie)
{
    AppendSprite(records, movie, TSwfRecords{std::make_shared<CShowFrame>()});
}

void luSwfSprite::AppendNestedMovie(TSwfRecords& records, luSwfMovie& movie, const std::shared_ptr<luSwfMovie>& nested)
{
    if (!nested) {
        AppendEmptySprite(records, movie);
        return;
    }
    const int id = movie.GetTopMovie().GetNewID();
    // WriteToClip moves the nested definitions into the records before it returns, and the sprite
    // is appended after that, so it follows all it places. The nested movie holds no frames
    // afterwards.
    records.push_back(nested->WriteToClip(id, records));
    m_characterId = id;
    m_definitionWritten = true;
}

void luSwfSprite::SetBoundsFrom(luwx::geom::CRectF box)
{
    // Normalising puts left before right and top before bottom, also for a mirrored placement. The
    // casts then cut toward zero: 10.9 becomes 10 and -10.9 becomes -10.
    box.Normalize();
    SetBounds(static_cast<int>(box.Left()), static_cast<int>(box.Top()), static_cast<int>(box.Right()),
              static_cast<int>(box.Bottom()));
}

// ---------------------------------------------------------------------------------------------

luSwfPagesClip::luSwfPagesClip(int width, int height, std::shared_ptr<CLuDocRoot> root,
                               std::shared_ptr<CLuPageOwner> pages)
    : luSwfSprite(0, 0, width, height), m_pages(std::move(pages)), m_root(std::move(root))
{
}

void luSwfPagesClip::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_definitionWritten)
        return;
    const std::vector<const CLuPageOwner*>& busy = PagesBeingPublished();
    // The page owner is compared, not this object, so a second clip object on the same pages is
    // caught too. If clip A holds B and B holds A, publishing A pushes A, publishing B pushes B,
    // and the inner A is found in the list and becomes an empty sprite, which ends the recursion.
    if (std::find(busy.begin(), busy.end(), m_pages.get()) != busy.end()) {
        movie.AddNotice({SSwfNotice::EKind::clipInsideItself, m_name, "the clip contains itself"});
        AppendEmptySprite(records, movie);
        return;
    }
    std::unique_ptr<ISwfPublishServices> publisher = CreateNestedSwfPublisher();
    if (!publisher) {
        // Even the empty sprite takes an id and counts as written, so placements have a character
        // to refer to and the publish is not tried again.
        AppendEmptySprite(records, movie);
        return;
    }
    std::shared_ptr<luSwfMovie> nested;
    {
        // The pages count as busy just for this block; the same clip may be met again later
        // without being taken for one inside itself.
        const CPublishingPages publishing(m_pages.get());
        nested = publisher->PublishClip(movie, m_root, m_pages, frame);
    }
    AppendNestedMovie(records, movie, nested);
}

// ---------------------------------------------------------------------------------------------

void luSwfComposedClip::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_definitionWritten)
        return;
    // Moved into a local so that the maker and what it captured are released when this method
    // returns. The member is set to null explicitly because a moved-from std::function has an
    // unspecified state.
    const TMaker maker = std::move(m_maker);
    m_maker = nullptr;
    const std::shared_ptr<luSwfMovie> nested = maker ? maker(movie, frame) : nullptr;
    AppendNestedMovie(records, movie, nested);
}

// ---------------------------------------------------------------------------------------------

void luSwfNoShapeClip::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (!m_definitionWritten)
        AppendEmptySprite(records, movie);
}

// ---------------------------------------------------------------------------------------------

void luSwfOneFrameClip::AddShape(std::shared_ptr<CShapeModify> placement)
{
    if (!placement)
        return;
    m_placements.push_back(std::move(placement));
    CalcBound();
}

void luSwfOneFrameClip::CalcBound()
{
    if (m_placements.empty())
        return;
    // The union starts from the first rectangle, since an empty one at the origin could pull (0,
    // 0) into the bounds. Rectangles (100, 100, 200, 150) and (150, 80, 300, 120) give (100, 80,
    // 300, 150).
    luwx::geom::CRectF box = m_placements.front()->GetBoundingRect();
    box.Normalize();
    for (const auto& placement : m_placements)
        box |= placement->GetBoundingRect();
    SetBoundsFrom(box);
}

void luSwfOneFrameClip::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_definitionWritten)
        return;
    TSwfRecords sprite;
    int layer = 1;
    for (const auto& placement : m_placements) {
        // A placement without a shape uses up no layer: shape, none, shape end up at depths 1 and
        // 2.
        if (!placement->shape)
            continue;
        placement->shape->WriteDefine(records, movie, frame);  // nothing when already written
        SPlacement place;
        // Read after WriteDefine, which is where a shape gets its id.
        place.characterId = placement->shape->GetCharacterId();
        place.depth = layer++;
        place.matrix = MatrixFromRows(placement->matrix);
        sprite.push_back(SpritePlacement(movie, std::move(place)));
    }
    sprite.push_back(std::make_shared<CShowFrame>());
    AppendSprite(records, movie, std::move(sprite));
}

// ---------------------------------------------------------------------------------------------

void luSwfOneFrameDynClip::AddShape(std::shared_ptr<CShapeModify> placement)
{
    if (!placement)
        return;
    m_placement = std::move(placement);
    SetBoundsFrom(m_placement->GetBoundingRect());
}

std::vector<wxString> luSwfOneFrameDynClip::FitScript(const wxString& name)
{
    // The lines depend on each other in this order. A text of 200 x 50 in a box of 300 x 100
    // starts with newY 100 and newX 100 * 200 / 50 = 400; that exceeds 300, so newX becomes 300
    // and newY 50 * 300 / 200 = 75. Both scales come out as 150 percent.
    static const char* const kLines[] = {
        "this.%1%.txtX = this.%1%.txtfield._width;",
        "this.%1%.txtY = this.%1%.txtfield._height;",
        "this.%1%.newY = this.%1%.boundY;",
        "this.%1%.newX = ( this.%1%.newY * this.%1%.txtX ) / this.%1%.txtY;",
        "if ( this.%1%.newX > this.%1%.boundX ) { this.%1%.newX = this.%1%.boundX; this.%1%.newY = ( "
        "this.%1%.txtY * this.%1%.newX ) / this.%1%.txtX; };;",
        "this.%1%.txtfield._xscale = ( this.%1%.newX * this.%1%.hundred ) / this.%1%.txtX;",
        "this.%1%.txtfield._yscale = ( this.%1%.newY * this.%1%.hundred ) / this.%1%.txtY;",
    };
    std::vector<wxString> lines;
    for (const char* line : kLines) {
        wxString text(line);
        text.Replace("%1%", name);
        lines.push_back(text);
    }
    return lines;
}

void luSwfOneFrameDynClip::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    if (m_definitionWritten)
        return;
    TSwfRecords sprite;
    if (m_placement && m_placement->shape) {
        m_placement->shape->WriteDefine(records, movie, frame);  // nothing when already written
        SPlacement place;
        place.characterId = m_placement->shape->GetCharacterId();
        place.depth = 1;
        // The placement's own matrix is not applied inside the sprite; the field sits at the
        // origin and the script sets its scale.
        place.matrix = SMatrix{};
        // FitScript addresses the field by this name, so the two have to change together.
        place.name = "txtfield";
        sprite.push_back(SpritePlacement(movie, std::move(place)));
    }
    sprite.push_back(std::make_shared<CShowFrame>());
    AppendSprite(records, movie, std::move(sprite));
}

void luSwfOneFrameDynClip::AddPlaceObject(TSwfRecords& records, luSwfMovie& movie)
{
    // The count shows whether the base call placed anything; without a placement there is no clip
    // for the scripts to address.
    const size_t before = records.size();
    const wxString ownName = m_name;
    // The definition has to be written by now, as the name is built from its id: 12 gives
    // "movie12". The object's own name is swapped out just for the base call.
    const wxString name = wxString::Format("movie%d", m_characterId);
    m_name = name;
    luSwfObject::AddPlaceObject(records, movie);
    m_name = ownName;
    if (records.size() == before || movie.GetTopSwfVersion() < 6)
        return;

    const auto* text = m_placement ? dynamic_cast<const luSwfDynamicText*>(m_placement->shape.get()) : nullptr;
    const std::string prefix(name.utf8_str());
    CActionBuilder bounds;
    // The form "movie12:boundX" names a variable inside the clip. These values go into an action
    // ahead of the fit script, which reads them; without a dynamic text the sizes are 0.
    bounds.PushString(prefix + ":boundX").PushInteger(text ? Truncated(text->boundWidth) : 0).SetVariable();
    bounds.PushString(prefix + ":boundY").PushInteger(text ? Truncated(text->boundHeight) : 0).SetVariable();
    bounds.PushString(prefix + ":hundred").PushInteger(100).SetVariable();
    records.push_back(std::make_shared<CDoAction>(bounds.Bytes()));

    ASCompiler generator(movie.GetTopMovie().GetTargetCode());
    int length = 0;
    std::shared_ptr<std::vector<uint8_t>> script;
    // If the script does not compile, the placement and the size action stay and just the scaling
    // is left out.
    if (generator.DoCompile(movie, FitScript(name), length, script))
        records.push_back(std::make_shared<CDoAction>(*script));
}
