// The publish run: the movie's set-up, the pages rendered frame by frame into placements, the
// page labels, scripts and sounds, the loop, and the file written whole or not at all. The
// loading page is made in SwfLoadingPage.cpp.

#include "publish/movie/SwfPublish.h"

#include "publish/movie/ProgressControler.h"

#include "composer/BuildContext.h"
#include "composer/CachedCast.h"
#include "composer/FillStyle.h"
#include "composer/ItemMemory.h"
#include "composer/ComposedBackground.h"
#include "composer/Primitive.h"
#include "composer/TextPrimitives.h"
#include "swfwriters/ASCompiler.h"
#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfSound.h"
#include "swfwriters/SwfText.h"
#include "swfwriters/SymbolTimeline.h"

#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuGeometry.h"
#include "model/items/LuItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/LuBinaryData.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "resources/LocDependString.h"
#include "swfkit/AdpcmEncoder.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/SwfError.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"
#include "toolbox/MediaFile.h"
#include "publish/movie/MediaVerdict.h"

#include <wx/log.h>
#include <wx/richmsgdlg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace S = NLocDependString;

namespace {

// A sound item's file as shared bytes: they stay with the item's data object, which the sound
// keeps while the movie is written.
std::shared_ptr<const std::vector<uint8_t>> SoundFile(CLuSoundItem& item)
{
    const std::shared_ptr<CLuBinaryData> data = item.GetBinaryData();
    const CLuObjTypes::binary_t* block = data ? data->Get(NPropId::ip_BinaryData) : nullptr;
    if (!block)
        return std::make_shared<const std::vector<uint8_t>>();
    return std::shared_ptr<const std::vector<uint8_t>>(data, &block->bytes());
}

bool& SyncNoticeAnswered()
{
    static bool stop = false;
    return stop;
}

void ShowSyncNoticeDialog(wxWindow* parent, bool& stopAsking)
{
    wxRichMessageDialog dialog(parent, S::dt_ignore_sync_because_of_video, S::rs_quillo_app, wxOK | wxCENTRE);
    dialog.ShowCheckBox(S::dt_nomore_this_message, stopAsking);
    dialog.ShowModal();
    stopAsking = dialog.IsCheckBoxChecked();
}

lulib::TSeam<TSyncNotice>& InstalledSyncNotice()
{
    static lulib::TSeam<TSyncNotice> seam;
    return seam;
}

// The frame of the movie, made when missing; the kit's error for a frame the movie cannot have.
luSwfFrame& FrameAt(luSwfMovie& movie, int index)
{
    luSwfFrame* frame = movie.Frame(index);
    if (!frame)
        throw NSwfKit::CSwfError(index < 0 ? std::string("a frame before the movie's first")
                                           : "frame " + std::to_string(index + 1) + " is past the " +
                                                 std::to_string(luSwfMovie::kMaxFrames) + " frames a movie can hold");
    return *frame;
}

void AddRecord(luSwfMovie& movie, int frame, std::shared_ptr<NSwfKit::CRecord> record)
{
    FrameAt(movie, frame).AddObject(std::make_shared<luSwfNoShape>(std::move(record)), frame);
}

// Every page of the owner, or the listed ones that exist.
std::vector<std::shared_ptr<CLuPage>> PublishedPages(const CLuPageOwner& pages, const std::vector<int>* list)
{
    std::vector<std::shared_ptr<CLuPage>> result;
    if (list) {
        for (int index : *list)
            if (auto page = pages.GetPageAt(index))
                result.push_back(page);
    } else {
        for (int i = 0; i < pages.GetPageCount(); ++i)
            if (auto page = pages.GetPageAt(i))
                result.push_back(page);
    }
    return result;
}

// Whether a page of the owner holds a sound or a sound continuation among its own items, where
// the sound walks of the model look. Without one those walks change nothing: no continuation is
// made or removed, no sound is marked, and each page's sound list is empty.
bool PagesHoldSound(const CLuPageOwner& pages)
{
    using NImageBuilder::CachedCast;
    for (int i = 0; i < pages.GetPageCount(); ++i) {
        const auto page = pages.GetPageAt(i);
        const LuItemDeque* items = page ? page->GetItemDeque() : nullptr;
        if (!items)
            continue;
        for (const auto& item : *items)
            if (CachedCast<const CLuSoundItem>(item.get()) || CachedCast<const CLuVirtualSoundItem>(item.get()))
                return true;
    }
    return false;
}

// Among the page's items or in its background.
bool HasVideo(const CLuPage& page)
{
    ILuVideoHolder::Visited visited;
    if (page.FindFirstVideoItem(visited))
        return true;
    const auto background = page.GetBackground();
    return background && background->FindFirstVideoItem(visited) != nullptr;
}

// Re-points the masks whose range ended at one of the placements to the placement that now
// stands for them.
void RepointMasks(const std::vector<std::shared_ptr<CShapeModify>>& from, const std::shared_ptr<CShapeModify>& to)
{
    for (const auto& placement : from)
        for (const auto& weak : placement->masksEndingHere)
            if (auto mask = weak.lock()) {
                mask->rangeEnd = to;
                to->masksEndingHere.push_back(mask);
            }
}

// A shape whose solid fill is not opaque and whose alpha may move to its placement (see
// TakeSolidAlpha): a letter placed on its own or a polygon-like shape. None for the rest. Both
// kinds fill their placement the basic shape's way, which never looks at the placed object.
NImageBuilder::CBasicShape* TranslucentSolidShape(NImageBuilder::CPrimitive& primitive)
{
    using namespace NImageBuilder;
    // The fill first: most shapes are opaque and need no more questions.
    auto* shape = CachedCast<CBasicShape>(&primitive);
    if (!shape)
        return nullptr;
    const auto* solid = CachedCast<const CFillStyleSolid>(shape->GetFillStyle().get());
    if (!solid || solid->GetColour().GetA() >= 255)
        return nullptr;
    const bool letter = CachedCast<CLetter>(shape) && !CachedCast<CDynamicText>(shape);
    if (!(letter || CachedCast<CPolygonLikeShape>(shape)))
        return nullptr;
    return shape;
}

// Moves the alpha of the solid fill of a TranslucentSolidShape to its placement: the definition
// is made with the colour opaque and the placement's colour transform carries the alpha. A
// shape that fades in or out then keeps one definition, moved from frame to frame, instead of
// a new one on every frame (and shapes differing only in opacity share one). Only shapes and
// letters placed on their own (roles: the shape's placement, filled): one-frame clips place
// their members without colour transforms, and a dynamic text field's colour stays in the
// field. Answers the alpha (255: nothing moved).
int TakeSolidAlpha(NImageBuilder::CBasicShape& shape, const CShapeModify& roles)
{
    using namespace NImageBuilder;
    if (!roles.GetName().empty() || roles.IsScriptShape() || roles.mergeMask)
        return 255;
    const auto& solid = static_cast<const CFillStyleSolid&>(*shape.GetFillStyle());
    const CColour colour = solid.GetColour();
    // A fill of its own: fills may be shared between primitives.
    auto opaque = solid.Clone();
    static_cast<CFillStyleSolid&>(*opaque).SetColour(CColour(colour.GetR(), colour.GetG(), colour.GetB(), 255));
    shape.SetFillStyle(opaque);
    return colour.GetA();
}

// Whether CreateTempClip changes the placement: dynamic text from target 61, named or
// scripted placements, and masks merged with the ones before them. A frame without any is
// left as it is.
bool NeedsTempClip(const CShapeModify& p, int target)
{
    if (p.IsVideoShape() || p.IsClipShape() || p.IsDrawingPadShape())
        return false;
    if (p.IsDynamicTextShape() && target >= luSwfMovie::kDynamicTextClipTargetCode)
        return true;
    return !p.GetName().empty() || p.IsScriptShape() || (p.mergeMask && p.isMask);
}

}  // namespace

TSyncNotice SetSyncNotice(TSyncNotice notice)
{
    return InstalledSyncNotice().Set(std::move(notice));
}

bool& ReuseUnchangedItems()
{
    static bool reuse = true;
    return reuse;
}

bool SetReuseUnchangedItems(bool reuse)
{
    return std::exchange(ReuseUnchangedItems(), reuse);
}

namespace {

bool& PlaceSharedBackgroundsWhole()
{
    static bool whole = true;
    return whole;
}

}  // namespace

bool SetPlaceSharedBackgroundsWhole(bool whole)
{
    return std::exchange(PlaceSharedBackgroundsWhole(), whole);
}

void ResetSyncNoticeAnswer()
{
    SyncNoticeAnswered() = false;
}

std::pair<int, int> GetSizeToPublish(const std::shared_ptr<CLuDocRoot>& root)
{
    const auto size = root->GetSize();
    return {static_cast<int>(size.x), static_cast<int>(size.y)};
}

bool IsVideoInDocument(const std::shared_ptr<CLuDocRoot>& root)
{
    return IsVideoInPageList(root, nullptr);
}

bool IsVideoInPageList(const std::shared_ptr<CLuDocRoot>& root, const std::vector<int>* list)
{
    for (const auto& page : PublishedPages(*root, list))
        if (HasVideo(*page))
            return true;
    return false;
}

wxString WordSwfNotices(const std::vector<SSwfNotice>& notices)
{
    using K = SSwfNotice::EKind;
    wxString lines;
    for (const SSwfNotice& n : notices) {
        const wxString detail = wxString::FromUTF8(n.detail);
        wxString line;
        switch (n.kind) {
        case K::nameNotStored:
            line = lulib::wx_format(S::msg_left_name_not_stored, n.subject);
            break;
        case K::soundNotRecognised:
            line = S::msg_left_sound_not_recognised;
            break;
        case K::scriptRejected:
            line = lulib::wx_format(S::msg_left_script_rejected, n.place, detail, n.subject);
            break;
        case K::keyCodeUnusable:
            line = lulib::wx_format(S::msg_left_key_code_unusable, n.subject, n.place);
            break;
        case K::frameScriptOutsidePage:
            line = lulib::wx_format(S::msg_left_frame_script_outside_page, n.subject, n.place);
            break;
        case K::clipInsideItself:
            line = lulib::wx_format(S::msg_left_clip_inside_itself, n.subject);
            break;
        case K::videoSoundNotMp3:
            line = S::msg_left_video_sound_not_mp3;
            break;
        case K::videoSoundLeftOut:
            line = S::msg_left_video_sound_left_out;
            break;
        }
        if (!lines.Contains(line + "\n"))  // the same thing once
            lines << line << "\n";
    }
    return lines.empty() ? wxString() : lulib::wx_format(S::msg_publish_left_out, lines.Trim());
}

void InstallSwfPublisherFactory()
{
    SetSwfPublisherFactory([] { return std::make_unique<CSwfPublish>(-1, -1, nullptr); });
}

// --- the run ------------------------------------------------------------------------------

void CSwfPublish::OpenProgress(int parts)
{
    if (m_progress)
        m_progress->AddWork(std::max(parts, 1));
}

void CSwfPublish::StepProgress()
{
    if (m_progress)
        m_progress->ProgressWork(1);
}

void CSwfPublish::CloseProgress()
{
    if (m_progress)
        m_progress->RemoveWork();
}

void CSwfPublish::CreateProgressDialog(wxWindow* parent)
{
    m_promptParent = parent;
    m_progress = std::make_shared<CProgressControler>(S::rs_quillo_app, S::rs_pub_progress_msg0, parent);
}

bool CSwfPublish::Publish(const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                          const std::shared_ptr<CLuPageOwner>& pages, int target, int modeFlags,
                          const std::vector<int>* pageList)
{
    InstallSwfPublisherFactory();
    // Whatever happens, the document is given back as it was: no loading page, the next object
    // id unchanged (CreateMovie takes its sound continuations away again itself).
    const int newObjectId = root->Get(NPropId::ip_NewObject_Id);
    struct SRestore {
        CSwfPublish& self;
        const std::shared_ptr<CLuDocRoot>& root;
        const std::shared_ptr<CLuPageOwner>& pages;
        int newObjectId;
        ~SRestore()
        {
            try {
                self.RemoveLoadingPage(pages);
                if (root->Get(NPropId::ip_NewObject_Id) != newObjectId)
                    root->Set(NPropId::ip_NewObject_Id, newObjectId);
                self.m_framePlacements.clear();
                self.m_openMasks.clear();
                self.m_clipPool.clear();
                self.m_buttonPool.clear();
                self.m_dynClipPool.clear();
                self.m_soundKeys.clear();
            } catch (...) {
            }
        }
    } restore{*this, root, pages, newObjectId};
    m_failure.clear();
    try {
        return PublishCore(path, root, pages, target, modeFlags, pageList);
    } catch (const std::exception& error) {
        KeepFailure(error);
    } catch (...) {
    }
    return false;
}

void CSwfPublish::KeepFailure(const std::exception& error)
{
    if (!m_failure.empty())
        return;
    if (const auto* sound = dynamic_cast<const NSwfKit::CSwfSoundTooLong*>(&error))
        m_failure = lulib::wx_format(S::msg_e_sound_too_long_to_publish, NMediaVerdict::Duration(sound->Seconds()),
                                     NMediaFile::kMostBytes >> 20);
    else if (const auto* file = dynamic_cast<const NSwfKit::CSwfFileError*>(&error))
        m_failure = lulib::wx_format(S::msg_e_file_not_written, wxString::FromUTF8(file->Path()),
                                     wxString::FromUTF8(file->Reason()));
    else
        m_failure = lulib::wx_format(S::msg_e_movie_not_made, wxString::FromUTF8(error.what()));
}

bool CSwfPublish::PublishCore(const wxString& path, const std::shared_ptr<CLuDocRoot>& root,
                              const std::shared_ptr<CLuPageOwner>& pages, int target, int modeFlags,
                              const std::vector<int>* pageList)
{
    m_pageOwner = pages;
    m_docRoot = root;
    // A movie made before may have left its cache's address to this one's: its slots are forgotten.
    m_slotCache = nullptr;
    // Backgrounds are composed anew for each movie, and placed whole where they can be.
    m_backgrounds = NImageBuilder::CBackgroundMemory();
    m_backgrounds.SetPlaceWhole(PlaceSharedBackgroundsWhole());
    bool compress = root->Get(NPropId::ip_Compress);
    if (modeFlags & (kPublishPreview | kPublishVideoExport)) {
        compress = false;
        target = luSwfMovie::kPreviewTargetCode;
    }
    const int sync = GetSyncValue(pageList, target);
    auto movie = std::make_shared<luSwfMovie>(compress, sync != 0, modeFlags & kPublishPreview, target);
    movie->SetFrameSize(pages->GetPure(NPropId::ip_PageSize_X) * 20, pages->GetPure(NPropId::ip_PageSize_Y) * 20);
    movie->SetFrameRate(static_cast<float>(root->Get(NPropId::ip_FramePerSec)));
    if (target >= luSwfMovie::kFileAttributesTargetCode)
        AddRecord(*movie, 0, std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
    if (target >= luSwfMovie::kProtectTargetCode && root->Get(NPropId::ip_Protect))
        AddProtect(*movie);
    movie->SetBackgroundColor(root->Get(NPropId::ip_BackColor), 255);

    const bool libraryPreview = (modeFlags & kPublishPreview) && (modeFlags & kPublishLibraryPreview);
    bool loadingPage = false;
    if (!libraryPreview && !(modeFlags & kPublishVideoExport) && !pageList && root->Get(NPropId::ip_EnableLadingPage)) {
        CreateLoadingPage(root, pages, (modeFlags & kPublishPreview) != 0);
        loadingPage = true;
    }

    OpenProgress(3);
    bool result = false;
    TAddObjItems events;
    if (CreateMovie(*movie, events, pageList)) {
        StepProgress();
        SetLoop(*movie, pages, loadingPage);
        WhiteDefines(*movie, events, -1);
        StepProgress();
        if (PurgeMovie(*movie, events)) {
            StepProgress();
            // A folder that is not there yet is made, as the save dialog lets the user name one.
            const std::filesystem::path folder = std::filesystem::u8path(path.utf8_string()).parent_path();
            std::error_code made;
            if (!folder.empty())
                std::filesystem::create_directories(folder, made);
            if (made) {
                m_failure = lulib::wx_format(S::msg_e_file_not_written, path, wxSysErrorMsgStr(made.value()));
            } else {
                try {
                    m_notices = movie->GetNotices();
                    movie->WriteMovie(path);
                    result = true;
                } catch (const std::exception& error) {
                    KeepFailure(error);
                } catch (...) {
                }
            }
        }
    }
    CloseProgress();
    m_framePlacements.clear();
    RemoveLoadingPage(pages);
    if (m_progress)
        m_progress->UpdateMessage(S::rs_pub_progress_msg1);
    return result;
}

bool CSwfPublish::CreateMovie(luSwfMovie& movie, TAddObjItems& events, const std::vector<int>* pageList)
{
    // A document without sounds needs no sound continuations, nor their removal afterwards.
    const bool sounds = PagesHoldSound(*m_pageOwner);
    if (sounds)
        m_pageOwner->CreateVirtualSound();
    // The sound continuations leave the pages again however the rendering ends.
    struct SClearSounds {
        CSwfPublish& self;
        std::shared_ptr<CLuPageOwner> pages;
        bool sounds;
        bool holdSoundBefore;
        ~SClearSounds()
        {
            self.m_pagesHoldSound = holdSoundBefore;
            try {
                if (sounds)
                    pages->ClearVirtualSound();
            } catch (...) {
            }
        }
    } clearSounds{*this, m_pageOwner, sounds, m_pagesHoldSound};
    m_pagesHoldSound = sounds;
    movie.nextHolderDepth = 1;
    movie.pageStartFrame = 0;
    OpenProgress(pageList ? static_cast<int>(pageList->size()) : m_pageOwner->GetPageCount());
    bool result = true;
    try {
        for (int s = 0;; ++s) {
            int index = s;
            if (pageList) {
                if (s >= static_cast<int>(pageList->size()))
                    break;
                index = (*pageList)[static_cast<size_t>(s)];
            }
            auto page = m_pageOwner->GetPageAt(index);
            if (!page)
                break;
            if (!RenderPage(movie, s, events, page)) {
                result = false;
                break;
            }
            movie.pageStartFrame += std::max(page->GetFrameCount(), 0);
            StepProgress();
        }
    } catch (const NSwfKit::CSwfError& error) {
        KeepFailure(error);
        result = false;
    }
    CloseProgress();
    return result;
}

std::shared_ptr<luSwfMovie> CSwfPublish::PublishClip(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
                                                     const std::shared_ptr<CLuPageOwner>& pages, int frame)
{
    auto nested = std::make_shared<luSwfMovie>(false, false, 0, luSwfMovie::kNestedTargetCode);
    nested->SetParent(&parent);
    // Its definitions go where the parent's of that frame go.
    nested->spriteFrame = parent.GetParent() ? parent.spriteFrame : frame;
    m_pageOwner = pages;
    m_docRoot = root;
    TAddObjItems events;
    if (CreateMovie(*nested, events, nullptr)) {
        SetLoop(*nested, pages, false);
        WhiteDefines(*nested, events, frame);
        PurgeMovie(*nested, events);
    }
    m_framePlacements.clear();
    return nested;
}

std::shared_ptr<luSwfMovie> CSwfPublish::PublishComposed(luSwfMovie& parent, const std::shared_ptr<CLuDocRoot>& root,
                                                         const NImageBuilder::CPrimitiveList& primitives, int frame)
{
    auto nested = std::make_shared<luSwfMovie>(false, false, 0, luSwfMovie::kNestedTargetCode);
    nested->SetParent(&parent);
    m_docRoot = root;
    m_framePlacements.clear();
    m_openMasks.clear();
    TAddObjItems events;
    // The composition's one frame, made as a page's frame is (bottom first), with the
    // definitions it needs first.
    auto list = std::make_shared<TFramePlacements>();
    for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
        std::shared_ptr<CShapeModify> placement;
        if (RenderItem(placement, *nested, *it, *list) && placement)
            AddModifyItem(events, 0, placement, addObjItem::define, 0);
    }
    m_openMasks.clear();
    const int target = nested->GetTopMovie().GetTargetCode();
    if (std::any_of(list->begin(), list->end(), [target](const auto& p) { return NeedsTempClip(*p, target); }))
        CreateTempClip(*list, target);
    for (const auto& placement : *list)
        placement->DropPrimitive();
    m_framePlacements.push_back(list);
    TShapeItems tracks;
    const bool placed = CreatePageItems(*nested, tracks, 0, events, 0);
    m_framePlacements.clear();
    if (!placed)
        return nullptr;
    WhiteDefines(*nested, events, frame);
    if (!PurgeMovie(*nested, events))
        return nullptr;
    return nested;
}

int CSwfPublish::GetSyncValue(const std::vector<int>* pageList, int target)
{
    if (target < luSwfMovie::kProtectTargetCode || !m_docRoot || !m_docRoot->Get(NPropId::ip_Synchronize))
        return 0;
    if (!(pageList ? IsVideoInPageList(m_docRoot, pageList) : IsVideoInDocument(m_docRoot)))
        return 1;
    if (m_promptParent && !SyncNoticeAnswered()) {
        const TSyncNotice& notice = InstalledSyncNotice().Get();
        if (notice)
            notice(m_promptParent, SyncNoticeAnswered());
        else
            ShowSyncNoticeDialog(m_promptParent, SyncNoticeAnswered());
    }
    return 0;
}

int CSwfPublish::GetJpgQuality(const std::shared_ptr<CLuDocRoot>& root)
{
    return std::clamp(root->Get(NPropId::ip_JpegQuality), 0, 100);
}

void CSwfPublish::SetMaskOutOfRange(const std::shared_ptr<CLuDocRoot>& root, bool value)
{
    root->Set(NPropId::ip_MaskOutOfRange, value);
}

std::shared_ptr<luSwfFont> CSwfPublish::CreateFont(const wxString& faceName, wxChar character, int size, bool bold,
                                                   bool italic, bool device)
{
    for (const auto& font : m_fonts)
        if (font->IsSameFont(faceName, character, size, bold, italic, device))
            return font;
    m_fonts.push_back(std::make_shared<luSwfFont>(faceName, size, bold, italic, device));
    return m_fonts.back();
}

std::shared_ptr<const wxString> CSwfPublish::GetChachedHashString(const wxImage& image) const
{
    const auto found = m_hashTexts.find(image.GetRefData());
    return found == m_hashTexts.end() ? nullptr : found->second.second;
}

void CSwfPublish::SetChachedHashString(const wxImage& image, std::shared_ptr<const wxString> digest)
{
    m_hashTexts[image.GetRefData()] = {image, std::move(digest)};
}

// --- frame rendering ----------------------------------------------------------------------

int CSwfPublish::PageNumber(const std::shared_ptr<CLuPage>& page) const
{
    const std::optional<int> index = m_pageOwner ? m_pageOwner->GetPageIndex(page) : std::nullopt;
    if (!index)
        return 0;
    // The loading page stands before the document's first page while the run lasts.
    const bool loadingFirst = m_loadingPage && m_pageOwner->GetPageAt(0) == m_loadingPage;
    return *index + (loadingFirst ? 0 : 1);
}

bool CSwfPublish::RenderPage(luSwfMovie& movie, int pageSequence, TAddObjItems& events,
                             const std::shared_ptr<CLuPage>& page)
{
    const int frames = std::max(page->GetFrameCount(), 0);
    const int first = movie.pageStartFrame;
    if (frames > 0)
        FrameAt(movie, first + frames - 1);
    AddPageLabel(movie, pageSequence, page);
    if (!m_framePlacements.empty())
        AddPageEndRemovals(events, pageSequence, first);
    m_framePlacements.clear();
    m_openMasks.clear();
    m_clipPool.clear();
    m_buttonPool.clear();
    m_dynClipPool.clear();

    OpenProgress(frames);
    bool pageHasVideo = false;
    luSwfMovie& top = movie.GetTopMovie();
    // An item that rests (or whatever keeps its state) is composed once: every frame's
    // placements have let go of their primitives before the next frame is composed.
    NImageBuilder::CItemMemory unchanged;
    for (int f = 0; f < frames; ++f) {
        NImageBuilder::CInfo info(m_docRoot, m_pageOwner, page, f, 1, true);
        if (ReuseUnchangedItems())
            info.SetItemMemory(&unchanged);
        info.SetBackgroundMemory(&m_backgrounds);
        NImageBuilder::CPrimitiveList primitives;
        info.Update(&primitives);
        auto list = std::make_shared<TFramePlacements>();
        for (auto it = primitives.rbegin(); it != primitives.rend(); ++it) {
            std::shared_ptr<CShapeModify> placement;
            if (RenderItem(placement, movie, *it, *list) && placement) {
                AddModifyItem(events, pageSequence, placement, addObjItem::define, top.pageStartFrame);
                if (placement->IsVideoShape())
                    pageHasVideo = true;
            }
        }
        m_openMasks.clear();
        NextFrameOfSlots();
        // Grouped, the frame needs its primitives no more (the placements know their items):
        // they go with the frame's list, not with the whole movie.
        if (std::any_of(list->begin(), list->end(),
                        [target = top.GetTargetCode()](const auto& p) { return NeedsTempClip(*p, target); })) {
            const std::vector<std::shared_ptr<CShapeModify>> made(list->begin(), list->end());
            CreateTempClip(*list, top.GetTargetCode());
            for (const auto& placement : made)
                placement->DropPrimitive();
        }
        for (const auto& placement : *list)
            placement->DropPrimitive();
        m_framePlacements.push_back(list);
        StepProgress();
    }
    CloseProgress();
    m_itemsTaken += unchanged.Recalled();

    TShapeItems tracks;
    const auto pageEvents = static_cast<std::ptrdiff_t>(events.size());
    if (!CreatePageItems(movie, tracks, pageSequence, events, first)) {
        if (m_failure.empty())
            m_failure = lulib::wx_format(S::msg_e_page_past_placements, PageNumber(page), kMaxDepth);
        return false;
    }
    // A kept placement writes nothing: its event goes now, and with it the last hold on most
    // placements of the page.
    events.erase(std::remove_if(events.begin() + pageEvents, events.end(),
                                [](const addObjItem& e) { return e.kind == addObjItem::keep; }),
                 events.end());
    AddPageScript(movie, pageSequence, page);
    if (page != m_loadingPage)
        AddPageSound(movie, page, pageHasVideo);
    return true;
}

std::shared_ptr<luSwfShape>* CSwfPublish::ShapeSlot(luSwfMovie& movie, NImageBuilder::CPrimitive& primitive)
{
    // A slot left empty (no SWF object made) is asked again next time, as a missing one would be.
    auto& cache = movie.GetTopMovie().shapeCache;
    if (m_slotCache != &cache) {
        m_slotsBefore.Clear();
        m_slotsNow.Clear();
        m_slotCursor = 0;
        m_slotCache = &cache;
    }
    const void* item = primitive.GetItem().get();
    // The item's place in the frame before is at the cursor, or a few places on when items
    // ended since; an item that starts here has none, and the cursor stays.
    const auto& before = m_slotsBefore.seen;
    const SSlotSeen* seen = nullptr;
    for (size_t at = m_slotCursor, end = std::min(before.size(), m_slotCursor + 4); at < end; ++at) {
        if (before[at].item == item) {
            seen = &before[at];
            m_slotCursor = at + 1;
            break;
        }
    }
    // The very primitive placed there, handed out again unchanged in form: its key is the same.
    // (It was alive through both frames, so no other object had its address there.)
    if (seen && seen->primitive == &primitive && primitive.IsUnchangedSinceFrameBefore()) {
        m_slotsNow.seen.push_back({item, &primitive, m_slotsNow.keys.size(), seen->keyLength, seen->slot});
        m_slotsNow.keys.append(m_slotsBefore.keys, seen->keyAt, seen->keyLength);
        return seen->slot;
    }
    m_key.Clear();
    primitive.CreateItemHash(m_key);
    const std::string& key = m_key.Bytes();
    std::shared_ptr<luSwfShape>* slot = nullptr;
    if (seen && seen->keyLength == key.size() &&
        std::memcmp(m_slotsBefore.keys.data() + seen->keyAt, key.data(), key.size()) == 0)
        slot = seen->slot;
    if (!slot) {
        const SSwfShapeKey probe = SSwfShapeKey::Borrowed(key);
        auto found = cache.find(probe);
        if (found == cache.end())
            found = cache.emplace(SSwfShapeKey(std::make_shared<const std::string>(key), probe.hash), nullptr).first;
        slot = &found->second;
    }
    m_slotsNow.seen.push_back({item, &primitive, m_slotsNow.keys.size(), key.size(), slot});
    m_slotsNow.keys += key;
    return slot;
}

void CSwfPublish::NextFrameOfSlots()
{
    std::swap(m_slotsBefore, m_slotsNow);
    m_slotsNow.Clear();
    m_slotCursor = 0;
}

bool CSwfPublish::RenderItem(std::shared_ptr<CShapeModify>& placement, luSwfMovie& movie,
                             const std::shared_ptr<NImageBuilder::CPrimitive>& given, TFramePlacements& frame)
{
    placement.reset();
    given->publisher = this;
    bool masked = false;
    if (!m_openMasks.empty()) {
        if (CheckIfMaskShape(given, frame.empty() ? nullptr : frame.back()))
            return false;
        masked = true;
    }
    std::shared_ptr<NImageBuilder::CPrimitive> primitive = given;
    std::shared_ptr<maskObject> mask;
    if (auto* end = NImageBuilder::CachedCast<NImageBuilder::CEndOfMask>(given.get())) {
        if (!end->GetShape())
            return false;
        mask = std::make_shared<maskObject>();
        mask->maskPrimitive = end->GetShape();
        m_openMasks.push_back(mask);
        primitive = end->GetShape();
        primitive->publisher = this;
    }
    // A translucent shape's placement is filled before its object is made: its roles decide
    // whether the alpha moves out of the fill, and so which definition the shape needs.
    std::shared_ptr<CShapeModify> filled;
    int alpha = 255;
    if (NImageBuilder::CBasicShape* translucent = mask ? nullptr : TranslucentSolidShape(*primitive)) {
        filled = m_placements.New(nullptr);
        primitive->GetModifyShape(filled);
        alpha = TakeSolidAlpha(*translucent, *filled);
    }
    bool made = false;
    std::shared_ptr<luSwfShape>* slot = ShapeSlot(movie, *primitive);
    std::shared_ptr<luSwfShape> shape = *slot;
    if (!shape) {
        shape = primitive->CreateSWFModel(m_docRoot);
        if (!shape) {
            // A mask whose shape makes nothing masks nothing: its range is dropped with it.
            if (mask)
                m_openMasks.remove(mask);
            return false;
        }
        *slot = shape;
        made = true;
    }
    if (filled) {
        placement = std::move(filled);
        placement->AttachShape(shape);
        placement->SetPrimitive(primitive, primitive->GetItem());
    } else {
        placement = m_placements.New(std::move(shape));
        placement->SetPrimitive(primitive, primitive->GetItem());
        primitive->GetModifyShape(placement);
    }
    if (alpha < 255)
        placement->alpha = alpha;
    placement->masked = masked;
    frame.push_back(placement);
    if (mask) {
        mask->placement = placement;
        placement->isMask = true;
    }
    return made;
}

bool CSwfPublish::CheckIfMaskShape(const std::shared_ptr<NImageBuilder::CPrimitive>& primitive,
                                   const std::shared_ptr<CShapeModify>& last)
{
    for (auto it = m_openMasks.begin(); it != m_openMasks.end(); ++it) {
        if ((*it)->maskPrimitive != primitive)
            continue;
        const auto& mask = (*it)->placement;
        if (mask && last && mask != last && !(last->isMask && last->mergeMask)) {
            last->masksEndingHere.push_back(mask);
            mask->rangeEnd = last;
        }
        m_openMasks.erase(it);
        return true;
    }
    return false;
}

std::shared_ptr<luSwfShape> CSwfPublish::AddTempClip(const std::shared_ptr<luSwfShape>& clip)
{
    for (const auto& pooled : m_clipPool)
        if (IsSameOneFrameClip(pooled, clip))
            return pooled;
    m_clipPool.push_back(clip);
    return clip;
}

std::shared_ptr<luSwfShape> CSwfPublish::PooledButton(const std::shared_ptr<luSwfShape>& clip)
{
    auto& button = m_buttonPool[clip.get()];
    if (!button) {
        auto made = std::make_shared<luSwfActionButton>(clip);
        made->CalculateAndSetBounds();
        button = std::move(made);
    }
    return button;
}

std::shared_ptr<luSwfShape> CSwfPublish::PooledDynamicTextClip(const std::shared_ptr<CShapeModify>& field)
{
    const auto& primitive = field->GetPrimitive();
    const auto item = primitive ? primitive->GetItem() : nullptr;
    auto& clip = m_dynClipPool[{field->shape.get(), item.get(), field->GetName()}];
    if (!clip) {
        auto made = std::make_shared<luSwfOneFrameDynClip>();
        made->AddShape(field);
        if (!field->GetName().empty())
            made->SetName(field->GetName());
        clip = std::move(made);
    }
    return clip;
}

void CSwfPublish::CreateTempClip(TFramePlacements& frame, int target)
{
    TFramePlacements out;
    const std::vector<std::shared_ptr<CShapeModify>> in(frame.begin(), frame.end());
    OpenProgress(static_cast<int>(in.size()));
    for (size_t i = 0; i < in.size(); ++i) {
        const auto& p = in[i];
        StepProgress();
        if (p->IsVideoShape() || p->IsClipShape() || p->IsDrawingPadShape()) {
            out.push_back(p);
            continue;
        }
        if (p->IsDynamicTextShape() && target >= luSwfMovie::kDynamicTextClipTargetCode) {
            auto placement = std::make_shared<CShapeModify>(PooledDynamicTextClip(p));
            placement->SetPrimitive(p->GetPrimitive(), p->GetPrimitive() ? p->GetPrimitive()->GetItem() : nullptr);
            placement->masked = p->masked;
            placement->alpha = p->alpha;
            placement->CopyMatrix(*p);
            placement->SetName(p->GetName());
            RepointMasks({p}, placement);
            out.push_back(placement);
            continue;
        }
        const bool group = !p->GetName().empty() || (p->IsScriptShape() && !p->isMask);
        if (!group) {
            // Only masks are merged; a merge flag on anything else leaves it as it is.
            if (!p->mergeMask || !p->isMask) {
                out.push_back(p);
                continue;
            }
            auto clip = std::make_shared<luSwfOneFrameClip>();
            std::weak_ptr<CShapeModify> rangeEnd;
            std::vector<std::shared_ptr<CShapeModify>> members;
            if (i > 0 && in[i - 1]->isMask && !in[i - 1]->mergeMask && !out.empty() && out.back() == in[i - 1]) {
                out.pop_back();
                members.push_back(in[i - 1]);
                rangeEnd = in[i - 1]->rangeEnd;
            }
            size_t j = i;
            while (j < in.size() && in[j]->isMask && in[j]->mergeMask)
                members.push_back(in[j++]);
            for (const auto& member : members)
                clip->AddShape(member);
            i = j - 1;
            auto shape = AddTempClip(clip);
            auto placement = std::make_shared<CShapeModify>(shape);
            placement->isMask = true;
            if (auto end = rangeEnd.lock()) {
                placement->rangeEnd = end;
                end->masksEndingHere.push_back(placement);
            }
            out.push_back(placement);
            continue;
        }
        auto clip = std::make_shared<luSwfOneFrameClip>();
        if (!p->GetName().empty())
            clip->SetName(p->GetName());
        std::vector<std::shared_ptr<CShapeModify>> members{p};
        size_t j = i + 1;
        while (j < in.size() && in[j]->IsScriptShape() && !in[j]->isMask && IsSameScriptShape(p, in[j]))
            members.push_back(in[j++]);
        i = j - 1;
        for (const auto& member : members)
            clip->AddShape(member);
        auto shape = AddTempClip(clip);
        std::shared_ptr<CShapeModify> placement;
        if (target < luSwfMovie::kDesktopPlayerTargetCode && !p->deform) {
            placement = std::make_shared<CShapeModify>(PooledButton(shape));
        } else {
            placement = std::make_shared<CShapeModify>(shape);
            if (p->deform) {
                // The clip's origin on the shape's left edge: scaling keeps that edge in place.
                placement->CopyMatrix(*p);
                const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
                std::copy(identity, identity + 9, p->matrix);
                const auto& bounds = p->shape->GetBounds();
                const int h = (bounds.xMax - bounds.xMin) / 2;
                p->Translate(h, 0);
                placement->Translate(-h, 0);
            }
        }
        placement->scriptUnits = p->scriptUnits;
        placement->masked = p->masked;
        placement->alpha = p->alpha;
        placement->SetName(p->GetName());
        placement->SetPrimitive(p->GetPrimitive(), p->GetPrimitive() ? p->GetPrimitive()->GetItem() : nullptr);
        RepointMasks(members, placement);
        out.push_back(placement);
    }
    CloseProgress();
    frame = std::move(out);
}

// --- labels, scripts, sounds, loop, protection ---------------------------------------------

void CSwfPublish::AddPageLabel(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CLuPage>&)
{
    wxString label = S::rs_ascript_page;
    label.Replace("%1%", wxString(std::to_string(pageSequence)));
    // Labels are ASCII: written as their bytes, whatever the locale.
    AddRecord(movie, movie.pageStartFrame, std::make_shared<NSwfKit::CFrameLabel>(std::string(label.utf8_str())));
}

void CSwfPublish::AddPageScript(luSwfMovie& movie, int pageSequence, const std::shared_ptr<CLuPage>& page)
{
    const LuScriptUnitVector* units = page->GetScriptUnitVector();
    if (!units || units->empty() || !m_pageOwner)
        return;
    ASCompiler compiler(movie.GetTopMovie().GetTargetCode());
    compiler.CreatePageAction(movie, pageSequence, *m_pageOwner, *units, page->GetFrameCount());
}

void CSwfPublish::AddPageSound(luSwfMovie& movie, const std::shared_ptr<CLuPage>& page, bool pageHasVideo)
{
    LuSoundItemVector sounds;
    LuVirtualSoundItemVector virtualSounds;
    if (m_pagesHoldSound)
        page->GetSoundList(&sounds, &virtualSounds);
    OpenProgress(static_cast<int>(sounds.size() + virtualSounds.size()));
    const int first = movie.pageStartFrame;
    for (const auto& item : sounds) {
        if (item->GetData() && item->GetDataSize() > 0) {
            auto sound = luSwfSound::Shared(movie, SoundKey(*item), SoundFile(*item));
            FrameAt(movie, first).WriteDefine(sound, first);
            const int start = first + std::max(item->Get(NPropId::ip_StartFrame), 0);
            FrameAt(movie, start).AddObject(sound, start);
            item->SetAdded(true);
            movie.hasStreamSound = true;
        }
        StepProgress();
    }
    for (const auto& item : virtualSounds) {
        const auto& source = item->GetSound();
        if (!item->IsAdd() && source && source->GetData() && source->GetDataSize() > 0) {
            auto sound = luSwfSound::Shared(movie, SoundKey(*source), SoundFile(*source));
            sound->SetInOutPoint(static_cast<unsigned>(std::max(item->GetStartFrame(), 0)), 0,
                                 static_cast<float>(source->GetCountingFrameRate()));
            FrameAt(movie, first).AddObject(sound, first);
            item->SetAdd(true);
            movie.hasStreamSound = true;
        }
        StepProgress();
    }
    CloseProgress();

    const luSwfMovie& top = movie.GetTopMovie();
    const float rate = top.GetFrameRate();
    if (!movie.hasStreamSound || pageHasVideo || !top.IsSoundSync() || rate == 0)
        return;
    const double samples = 5512.5 / rate;
    const auto silent = CreateDummySound(rate);
    if (!movie.streamHeadAdded) {
        movie.streamHeadAdded = true;
        const double clamped = std::clamp(std::trunc(samples), 0.0, 4294967295.0);
        FrameAt(movie, first).AddObject(std::make_shared<luSwfSoundStream>(static_cast<unsigned long>(clamped)), first);
    }
    auto block = std::make_shared<luSwfSoundStreamBlock>(silent->data, static_cast<unsigned long>(silent->length));
    for (int i = 0; i < std::max(page->GetFrameCount(), 0); ++i)
        FrameAt(movie, first + i).AddObject(block, first + i);
}

const std::string& CSwfPublish::SoundKey(CLuSoundItem& item)
{
    // Items that share one data object ask its digest once between them.
    std::string& key = m_soundKeys[item.GetBinaryData()];
    if (key.empty()) {
        const auto digest = item.GetDataHash();
        key = digest ? std::string(digest->utf8_str()) : std::string();
    }
    return key;
}

std::shared_ptr<SSound> CSwfPublish::CreateDummySound(float frameRate)
{
    const double perFrame = 5512.5 / frameRate;
    const auto bytes = static_cast<size_t>(std::max(0.0, std::trunc(frameRate + perFrame)));
    const std::vector<uint8_t> silence(bytes, 128);
    NSwfKit::SPcmSamples samples;
    samples.sampleCount = static_cast<uint32_t>(std::max(0.0, std::trunc(perFrame)));
    samples.data = silence.data();
    samples.length = silence.size();
    NSwfKit::CAdpcmEncoder encoder(5);
    encoder.Encode(samples);
    auto sound = std::make_shared<SSound>();
    sound->silent = true;
    sound->data = std::make_shared<std::vector<uint8_t>>(encoder.Flush());
    sound->length = static_cast<int>(sound->data->size());
    return sound;
}

void CSwfPublish::SetLoop(luSwfMovie& movie, const std::shared_ptr<CLuPageOwner>& pages, bool loadingPage)
{
    // The rule the video export plays symbols by.
    const bool loop = CSymbolTimeline(*pages).Loops();
    wxString script;
    int frame;
    if (loop) {
        wxString label = S::rs_ascript_page;
        label.Replace("%1%", loadingPage ? "1" : "0");
        script = "gotoAndPlay(\"" + label + "\");";
        frame = movie.pageStartFrame;
    } else {
        script = "stop();";
        frame = movie.pageStartFrame - 1;
    }
    std::vector<uint8_t> bytes;
    if (frame < 0 || !movie.CompileScript(script, bytes))
        return;
    AddRecord(movie, frame, std::make_shared<NSwfKit::CDoAction>(std::move(bytes)));
}

void CSwfPublish::AddProtect(luSwfMovie& movie)
{
    AddRecord(movie, 0, std::make_shared<NSwfKit::CProtect>());
}
