// Putting new things on the page being edited: the shape items of the Items menu, text and
// dynamic text through their dialogs, image, sound and video files, the Add Item and New
// Library choosers, page backgrounds (an image or a component's movie clip) and the pre-scene
// image, the material parts, and the rule that gives a new item its place on the timeline.
// Every addition is one command.

#include "resources/CommandIds.h"
#include "view/MainView.h"

#include "commands/ItemCommands.h"
#include "commands/PageItemCommands.h"
#include "document/QuilloDocument.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/services/LuMediaReaders.h"
#include "publish/movie/MediaVerdict.h"
#include "resources/LocDependString.h"
#include "toolbox/ImageRescale.h"
#include "toolbox/MediaFile.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/WxFormat.h"
#include "view/dialogs/AddItemDialog.h"
#include "view/dialogs/NewDynamicTextDialog.h"
#include "view/dialogs/NewTextDialog.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <future>
#include <vector>
#include <wx/filename.h>
#include <wx/progdlg.h>

namespace S = NLocDependString;
using luwx::geom::CPointF;
using luwx::geom::CSizeF;

namespace {

// The length of a background or pre-scene image: it lasts as long as the page.
constexpr int kBackgroundLength = 0x7fff;
constexpr int kMaxDroppedFiles = 10;

// The size of the file at path, 0 when it cannot be told.
uint64_t FileBytes(const wxString& path)
{
    const wxULongLong size = wxFileName::GetSize(path);
    return size == wxInvalidSize ? 0 : size.GetValue();
}

bool IsFileTypeOneOf(const wxString& path, std::initializer_list<const wxString*> extensions)
{
    const wxString ext = wxFileName(path).GetExt();
    return std::any_of(extensions.begin(), extensions.end(),
                       [&ext](const wxString* e) { return ext.CmpNoCase(*e) == 0; });
}

// A component file, by the last four characters of its path.
bool IsComponentFile(const wxString& path)
{
    return path.length() >= 4 && path.Right(4).CmpNoCase("qloc") == 0;
}

// The shape a new-item command of the Items menu puts on the page; none for any other id.
std::shared_ptr<CLuGeometryItem> NewGeometryItem(int id)
{
    const NDrawingTools::SDrawingTool* tool = NDrawingTools::FindByNewItem(id);
    return tool && tool->newShape ? tool->newShape() : nullptr;
}

}  // namespace

wxSize CMainView::OwnerPageSize() const
{
    const auto owner = GetSingleSelectedPageOwner();
    if (!owner)
        return wxSize(0, 0);
    const auto size = owner->GetSize();
    return wxSize(size.width(), size.height());
}

bool CMainView::IsAcceptableSoundFile(const wxString& path)
{
    return IsFileTypeOneOf(path, {&S::rs_filetype_mp3, &S::rs_filetype_wav});
}

bool CMainView::IsAcceptableVideoFile(const wxString& path)
{
    return IsFileTypeOneOf(path, {&S::rs_filetype_flv});
}

int CMainView::GetBackgroundImageType(const wxString& path)
{
    const wxString name = wxFileName(path).GetName();
    const wxString tail = name.length() >= 2 ? name.Right(2) : wxString();
    if (tail.CmpNoCase(".t") == 0)
        return 3;
    if (tail.CmpNoCase(".f") == 0)
        return 1;
    return 2;
}

int CMainView::SoundFrameLength(double framesPerSecond, double seconds)
{
    if (!std::isfinite(framesPerSecond) || !std::isfinite(seconds))
        return kBackgroundLength;
    const double frames = std::trunc(std::trunc(framesPerSecond) * seconds);
    return static_cast<int>(std::clamp(frames, 1.0, double(kBackgroundLength)));
}

wxImage CMainView::ResizeImageToFit(const wxImage& image, const wxSize& target)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0 || target.x <= 0 || target.y <= 0)
        return wxImage();
    const std::int64_t w = image.GetWidth(), h = image.GetHeight(), tw = target.x, th = target.y;
    if (w < tw && h < th)
        return image.Copy();
    std::int64_t nw, nh;
    if (w * th < h * tw) {
        nw = w * th / h;
        nh = th;
    } else {
        nw = tw;
        nh = h * tw / w;
    }
    return luwx::ScaleImage(image, static_cast<int>(std::max<std::int64_t>(nw, 1)),
                            static_cast<int>(std::max<std::int64_t>(nh, 1)));
}

void CMainView::SetNewItemLifeTime(const std::shared_ptr<CLuPage>& page, const std::shared_ptr<CLuItem>& item,
                                   int defaultLength) const
{
    if (!item)
        return;
    item->SetStart(0);
    int length = defaultLength;
    if (const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(GetSingleSelectedPageOwner()))
        length = pad->Get(NPropId::ip_SceneLifeTime);
    else if (page && !(page->IsPageLengthAutomatic() && page->GetItemCountExcludedSound() <= 0))
        length = page->GetFrameCount();
    item->SetFrameCount(length);
}

void CMainView::OnUpdate_SingleSelectedPage(wxUpdateUIEvent& event)
{
    event.Enable(CurrentPage() != nullptr);
}

void CMainView::OnUpdate_InsertSound(wxUpdateUIEvent& event)
{
    event.Enable(CurrentPage() && GetDocument() && GetDocument()->GetPublishSwfVersion() >= 50);
}

void CMainView::OnUpdate_InsertVideo(wxUpdateUIEvent& event)
{
    event.Enable(CurrentPage() && GetDocument() && GetDocument()->GetPublishSwfVersion() >= 80);
}

void CMainView::OnCommandItemNew(wxCommandEvent& event)
{
    const auto page = CurrentPage();
    auto item = NewGeometryItem(event.GetId());
    if (!page || !item)
        return;
    const wxSize size = OwnerPageSize();
    item->SetPos(CPointF(0.2 * size.x, 0.2 * size.y));
    if (!item->IsFixedSize())
        item->SetSize(CSizeF(std::max(0.2 * size.x, 10.0), std::max(0.2 * size.y, 10.0)));
    SetNewItemLifeTime(page, item, 60);
    Submit(new NLuCommand::CNewItem(GetDocument(), event.GetId(), page, item));
}

void CMainView::OnCommandItemNewPencil(wxCommandEvent&)
{
    SetLongStatus(id_DrawTool, cid_tool_pencil);
}

void CMainView::OnCommandItemNewPen(wxCommandEvent&)
{
    SetLongStatus(id_DrawTool, cid_tool_pen);
}

wxPoint CMainView::NewItemPoint() const
{
    const wxSize size = OwnerPageSize();
    IEditCanvas* canvas = GetMainCanvas();
    if (const auto centre = canvas ? canvas->GetCentreWorldPosition() : std::nullopt)
        return wxPoint(static_cast<int>(std::trunc(centre->x)), static_cast<int>(std::trunc(centre->y)));
    return wxPoint(size.x / 2, size.y / 2);
}

void CMainView::OnCommandItemNewImage(wxCommandEvent&)
{
    const auto page = CurrentPage();
    if (!page) {
        Prompts().Bell();
        return;
    }
    // The drop point is taken before the dialog.
    const wxPoint point = NewItemPoint();
    // A choice refused whole or in part opens the chooser again, after the message, where the
    // user was: in the folder of the first file refused, with that file chosen, to choose
    // another or cancel. The files taken stay added.
    wxString startAt;
    for (;;) {
        const wxArrayString paths =
            Prompts().SelectFiles(GetDialogParent(), S::rs_image_file_caption, S::rs_image_file_sel, startAt);
        if (paths.empty())
            return;
        startAt.clear();
        AddFilesObjectAsItem(page, point, paths, 0, &startAt);
        if (startAt.empty())
            return;
    }
}

void CMainView::AddItemFromDialog(long commandId, const std::function<void(const NewItemTaker&)>& runDialog)
{
    SetLongStatus(id_DrawTool, cid_tool_text);
    runDialog([this, commandId](const std::shared_ptr<CLuItem>& item, wxWindow& dialog) {
        const auto page = CurrentPage();
        if (!item || !page)
            return true;
        SetNewItemLifeTime(page, item, 60);
        return SubmitFromDialog(new NLuCommand::CNewItem(GetDocument(), commandId, page, item), dialog);
    });
    SetLongStatus(id_DrawTool, cid_tool_select_object);
}

void CMainView::DoNewText()
{
    AddItemFromDialog(cid_item_newtext, [this](const NewItemTaker& take) {
        NNewTextDialog2::DoDialog(GetDialogParent(), ModalRunner(), take);
    });
}

void CMainView::DoNewDynamicText(long commandId, int kind)
{
    AddItemFromDialog(commandId, [this, kind](const NewItemTaker& take) {
        NNewDynamicTextDialog::DoDialog(GetDialogParent(), kind, ModalRunner(), take);
    });
}

void CMainView::OnCommandItemNewText(wxCommandEvent&)
{
    if (CurrentPage())
        DoNewText();
}

void CMainView::OnCommandItemNewAtena(wxCommandEvent&)
{
    if (CurrentPage())
        DoNewAtena();
}

void CMainView::OnCommandItemNewMessage(wxCommandEvent&)
{
    if (CurrentPage())
        DoNewMessage();
}

namespace {

using CommandHandler = void (CMainView::*)(wxCommandEvent&);

// Runs the chooser; on OK the handler of the chosen row runs with the chooser's own event (so
// that, say, a sound added from the Add Item chooser carries its id). Any other row runs the
// first handler.
void RunChosenCommand(CMainView& view, CKindChooserDialog& dialog, wxCommandEvent& event,
                      const std::vector<CommandHandler>& handlers)
{
    if (dialog.ShowModal(view.GetDialogParent(), view.ModalRunner()) != wxID_OK)
        return;
    const int row = dialog.GetItemSelection();
    (view.*handlers[row > 0 && size_t(row) < handlers.size() ? size_t(row) : 0])(event);
}

}  // namespace

void CMainView::OnCommandAddItem(wxCommandEvent& event)
{
    if (!CurrentPage())
        return;
    CAddItemDialog dialog;
    RunChosenCommand(
        *this, dialog, event,
        {&CMainView::OnCommandItemNewImage, &CMainView::OnCommandItemNewSound, &CMainView::OnCommandItemNewVideo});
}

void CMainView::OnCommandLibraryNew(wxCommandEvent& event)
{
    CAddLibraryDialog dialog;
    RunChosenCommand(
        *this, dialog, event,
        {&CMainView::OnCommandMovieclipNew, &CMainView::OnCommandDrawingPadNew, &CMainView::OnCommandFlipbookNew});
}

void CMainView::OnUpdateLibraryNew(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainView::ChooseMediaFile(const wxString& caption, const wxString& wildcard, long commandId,
                                AddResult (CMainView::*add)(const std::shared_ptr<CLuPage>&, const wxString&, long))
{
    const auto page = CurrentPage();
    if (!page)
        return;
    const wxString path = Prompts().SelectFile(GetDialogParent(), caption, wildcard, false);
    if (path.empty())
        return;
    const AddResult result = (this->*add)(page, path, commandId);
    if (result && !result->empty())
        Prompts().ShowMessage(GetDialogParent(), *result);
}

void CMainView::OnCommandItemNewSound(wxCommandEvent& event)
{
    ChooseMediaFile(S::rs_sound_file_caption, S::rs_sound_file_sel, event.GetId(), &CMainView::AddSoundAsItem);
}

void CMainView::OnCommandItemNewVideo(wxCommandEvent& event)
{
    ChooseMediaFile(S::rs_video_file_caption, S::rs_video_file_sel, event.GetId(), &CMainView::AddVideoAsItem);
}

bool CMainView::AddFilesObjectAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point,
                                     const wxArrayString& paths, int partsKind, wxString* firstRefused)
{
    if (paths.size() >= size_t(kMaxDroppedFiles)) {
        Prompts().Bell();
        Prompts().ShowMessage(GetDialogParent(), lulib::wx_format(S::msg_e_on_drop_too_many_files, kMaxDroppedFiles));
        if (firstRefused)
            *firstRefused = paths[0];
        return false;
    }
    for (const wxString& path : paths) {
        const AddResult result = AddFileObjectAsItem(page, point, path, partsKind);
        if (result && !result->empty()) {
            Prompts().Bell();
            Prompts().ShowMessage(GetDialogParent(), lulib::wx_format(S::msg_e_failed_to_open_file, *result, path));
            if (firstRefused && firstRefused->empty())
                *firstRefused = path;
        }
    }
    return true;
}

namespace {

// How long a picture may take to read before a progress box says that it is being read.
constexpr std::chrono::milliseconds kQuietRead(300);

// The picture file read as DecodeFile reads it, on a thread of its own, the window answering
// meanwhile: once it takes longer than a moment, an application-modal progress box (which keeps
// the user from the document until the picture is there) pulses until it is read. `accept` is
// called on that thread.
NPictureHeader::SFilePicture DecodeFileAnswering(wxWindow* parent, const wxString& path,
                                                 const std::function<bool(const NPictureHeader::SPictureSize&)>& accept)
{
    NPictureHeader::PrepareReaders();
    auto reading = std::async(std::launch::async, [file = std::string(path.fn_str()), &accept] {
        return NPictureHeader::DecodeFile(file, accept, wxSize(), NMediaFile::kMostBytes);
    });
    if (reading.wait_for(kQuietRead) != std::future_status::ready) {
        wxProgressDialog box(S::rs_app_bandle, lulib::wx_format(S::msg_reading_picture, wxFileName(path).GetFullName()),
                             100, parent, wxPD_APP_MODAL | wxPD_SMOOTH);
        while (reading.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            box.Pulse();
    }
    return reading.get();
}

}  // namespace

CMainView::AddResult CMainView::AddFileObjectAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point,
                                                    const wxString& path, int partsKind)
{
    AddResult result = AddSoundAsItem(page, path, cid_nomenu_paste_item);
    if (!result || !result->empty())
        return result;
    result = AddVideoAsItem(page, path, cid_nomenu_paste_item);
    if (!result || !result->empty())
        return result;
    // A decoder makes room for the whole picture before its first pixel: the size comes from
    // the header, and a picture past the budget is refused before the file is read whole.
    const CQuilloDocument* document = GetDocument();
    std::optional<wxString> refusal;
    const auto accept = [document, &refusal](const NPictureHeader::SPictureSize& picture) {
        refusal = document ? document->NewPictureRefusal(picture.Pixels()) : std::nullopt;
        return !refusal;
    };
    auto read = DecodeFileAnswering(GetDialogParent(), path, accept);
    if (read.outcome == NPictureHeader::EFileOutcome::kRefused)
        return refusal;
    const wxString refused = NPictureHeader::OutcomeText(read.outcome, path);
    if (!refused.empty())
        return refused;
    const wxImage image = std::move(read.image);
    if (image.IsOk()) {
        result = partsKind == 1 ? AddImageAsBackground(page, image, cid_nomenu_paste_item, GetBackgroundImageType(path))
                                : AddImageAsItem(page, point, image, cid_nomenu_paste_item);
        if (result && result->empty())
            return S::msg_e_failed;
        return result;
    }
    if (partsKind == 1 && IsComponentFile(path))
        return AddMovieclipAsBackground(page, path, cid_nomenu_paste_item, GetBackgroundImageType(path));
    return AddResult(S::msg_e_failed_to_file_unsupport);
}

CMainView::AddResult CMainView::AddSoundAsItem(const std::shared_ptr<CLuPage>& page, const wxString& path,
                                               long commandId)
{
    if (!IsAcceptableSoundFile(path))
        return wxString();
    // A WAV is weighed from its headers where it lies before it is read: one refused for its
    // format or length costs a few pages, not its size.
    if (const auto mapped = NMediaFile::CMappedFile::Open(std::string(path.fn_str()))) {
        const wxString refusal = NMediaVerdict::WavRefusal(path, mapped->Data(), mapped->Size());
        if (!refusal.empty())
            return refusal;
    }
    auto bytes = NMediaFile::ReadWholeBytes(std::string(path.fn_str()));
    if (!bytes)
        return NMediaVerdict::SoundNotRead(path, FileBytes(path));
    // Weighed from its headers before the document takes the bytes over (no copy of them).
    const NMediaVerdict::SVerdict verdict = NMediaVerdict::OnSound(path, bytes->data(), bytes->size());
    if (!verdict.refusal.empty())
        return verdict.refusal;
    auto item = CLuSoundItem::New();
    if (!item || !page)
        return S::msg_e_failed;
    const auto root = Data();
    if (root)
        item->NotifyDocRoot(root);
    item->TakeData(std::move(*bytes));
    bytes.reset();
    const double seconds = item->GetSoundTime();
    if (!(seconds > 0))
        return lulib::wx_format(S::msg_e_sound_damaged, path);
    item->Set(NPropId::ip_StartFrame, 0);
    item->Set(NPropId::ip_LifeTime,
              SoundFrameLength(root ? root->Get(NPropId::ip_FramePerSec) : CLuSoundItem::kDefaultFrameRate, seconds));
    Submit(new NLuCommand::CNewItem(GetDocument(), commandId, page, item));
    if (!verdict.note.empty())
        Prompts().ShowMessage(GetDialogParent(), verdict.note);
    return std::nullopt;
}

CMainView::AddResult CMainView::AddVideoAsItem(const std::shared_ptr<CLuPage>& page, const wxString& path,
                                               long commandId)
{
    if (!IsAcceptableVideoFile(path))
        return wxString();
    if (DoesVideoItemExist(dynamic_cast<const ILuVideoHolder*>(page.get())))
        return S::msg_e_duplicate_video_on_page;
    auto bytes = NMediaFile::ReadWholeBytes(std::string(path.fn_str()));
    if (!bytes)
        return NMediaVerdict::VideoNotRead(path, FileBytes(path));
    // Its frames are weighed from their own data before anything is made of them.
    const NMediaVerdict::SVerdict verdict = NMediaVerdict::OnVideo(path, bytes->data(), bytes->size());
    if (!verdict.refusal.empty())
        return verdict.refusal;
    auto item = CLuVideoItem::New();
    if (!item || !page)
        return S::msg_e_failed;
    item->TakeData(std::move(*bytes));
    bytes.reset();
    if (!item->SetVideoInfo())
        return lulib::wx_format(S::msg_e_video_not_flv, path);
    const auto root = Data();
    // The rate as the file gives it (the item holds it to its range): offered only when the
    // document can take it.
    SLuVideoFileInfo info;
    ReadLuVideoInfo(item->GetData(), item->GetDataSize(), &info);
    const float r = info.frameRate;
    if (root && std::isfinite(r) && r >= 1.0f && r <= 120.0f &&
        r != static_cast<float>(root->Get(NPropId::ip_FramePerSec)) &&
        Prompts().AskYesNo(GetDialogParent(), S::msg_video_framerate))
        root->Set(NPropId::ip_FramePerSec, double(r));
    const wxSize size = OwnerPageSize();
    item->SetPos(CPointF(0.2 * size.x, 0.2 * size.y));
    item->SetSize(item->GetOrgSize());
    item->Set(NPropId::ip_StartFrame, 0);
    item->Set(NPropId::ip_LifeTime, item->Get(NPropId::ip_VideoFrames));
    Submit(new NLuCommand::CNewItem(GetDocument(), commandId, page, item));
    if (!verdict.note.empty())
        Prompts().ShowMessage(GetDialogParent(), verdict.note);
    return std::nullopt;
}

CMainView::AddResult CMainView::AddImageAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point,
                                               const wxImage& image, long commandId)
{
    if (!page)
        return S::msg_e_failed;
    auto item = CLuImageItem::New();
    item->SetImageAndSize(image);
    item->SetPos(CPointF(point.x, point.y));
    SetNewItemLifeTime(page, item, 60);
    return SubmitOrRefusal(new NLuCommand::CNewItem(GetDocument(), commandId, page, item));
}

namespace {

std::shared_ptr<CLuGeometryItem> NewBackground(const wxImage& image, int kind)
{
    if (!image.IsOk())
        return nullptr;
    std::shared_ptr<CLuGeometryItem> background;
    if (kind == 1 || kind == 2) {
        auto item = CLuImageItem::New();
        item->SetImageAndSize(image);
        item->Set(NPropId::ip_KeepAspectRatio, kind == 1);
        background = item;
    } else if (kind == 3) {
        auto item = CLuTileImageItem::New();
        item->SetImage(image);
        background = item;
    }
    if (background) {
        background->Set(NPropId::ip_StartFrame, 0);
        background->Set(NPropId::ip_LifeTime, kBackgroundLength);
    }
    return background;
}

}  // namespace

CMainView::AddResult CMainView::AddImageAsBackground(const std::shared_ptr<CLuPage>& page, const wxImage& image,
                                                     long commandId, int kind)
{
    if (!page || !GetSingleSelectedPageOwner())
        return S::msg_e_failed;
    return SubmitOrRefusal(new NLuCommand::CBackgroundItem(GetDocument(), commandId, page, NewBackground(image, kind)));
}

CMainView::AddResult CMainView::AddImageAsPrescene(const std::shared_ptr<CLuPage>& page, const wxImage& image,
                                                   long commandId)
{
    if (!page || !GetSingleSelectedPageOwner())
        return S::msg_e_failed;
    Submit(new NLuCommand::CPresceneItem(GetDocument(), commandId, page, NewBackground(image, 1)));
    return std::nullopt;
}

CMainView::AddResult CMainView::AddMovieclipAsBackground(const std::shared_ptr<CLuPage>& page, const wxString& path,
                                                         long commandId, int)
{
    CQuilloDocument* document = GetDocument();
    if (!page || !document)
        return S::msg_e_failed;
    LuObjVector objects;
    if (!document->ReadComponentFile(path, &objects))
        return S::msg_e_failed_to_open;
    std::shared_ptr<CLuMovieClip> clip;
    for (const auto& object : objects)
        if ((clip = std::dynamic_pointer_cast<CLuMovieClip>(object)))
            break;
    if (!clip)
        return std::nullopt;
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    const auto size = clip->GetSize();
    item->SetSize(CSizeF(size.width(), size.height()));
    SetNewItemLifeTime(page, item, 60);
    return SubmitOrRefusal(new NLuCommand::CBackgroundItem(GetDocument(), commandId, page, item));
}

void CMainView::OnUpdatePageDeleteBackground(wxUpdateUIEvent& event)
{
    const auto page = CurrentPage();
    event.Enable(page && page->GetBackground());
}

void CMainView::OnCommandPageDeleteBackground(wxCommandEvent& event)
{
    if (const auto page = CurrentPage())
        AddImageAsBackground(page, wxImage(), event.GetId(), 0);
}

void CMainView::OnUpdateInsertParts(wxUpdateUIEvent& event)
{
    event.Enable(CurrentPage() != nullptr);
}

void CMainView::OnCommandInsertParts(wxCommandEvent& event)
{
    const auto page = CurrentPage();
    // The path travels as the event's own string, a copy of the material list's.
    const wxString path = event.GetString();
    if (!page) {
        Prompts().Bell();
        Prompts().ShowMessage(GetDialogParent(), S::msg_e_you_must_select_page);
        return;
    }
    if (path.empty())
        return;
    const wxSize size = OwnerPageSize();
    // A part that fails says so, as a dropped one does.
    AddFilesObjectAsItem(page, wxPoint(size.x / 2, size.y / 2), wxArrayString(1, &path),
                         static_cast<int>(event.GetExtraLong()));
}
