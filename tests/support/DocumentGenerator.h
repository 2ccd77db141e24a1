#pragma once
// Realistic documents made through the model's own operations from a seed, so that every run
// makes the same documents: the speed measurements and the stored-bytes check share them.
//
// Shapes document: pages of shapes (rectangles, ovals, stars, regular polygons), each with one
// move unit and one fade-in. Mixed document: pages of shapes, pencil, pen and Bézier lines,
// texts of styled letters and a picture on every fourth page, each item with one or two move units, a fade-in
// and a fade-out, some with script units. Header only: the benchmark programs include it too.

#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuScriptUnit.h"
#include "toolbox/Geometry.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace quillo_test {

// Numbers from a fixed sequence: the Mersenne twister's output is the same everywhere, and
// the mapping to ranges below is our own (the standard distributions are not).
class CSeededNumbers {
public:
    explicit CSeededNumbers(uint32_t seed) : m_engine(seed) {}

    // 0 ... count - 1.
    int Below(int count) { return static_cast<int>(m_engine() % static_cast<uint32_t>(count)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // low ... high in steps of 1/8: values that the store keeps exactly.
    double Eighths(int low, int high) { return Between(low * 8, high * 8) / 8.0; }
    unsigned Colour() { return m_engine() & 0xFFFFFFu; }

private:
    std::mt19937 m_engine;
};

class CDocumentGenerator {
public:
    explicit CDocumentGenerator(uint32_t seed) : m_numbers(seed) {}

    // pages x shapes, each shape with a move and a fade-in.
    std::shared_ptr<CLuDocRoot> MakeShapesDocument(int pages, int shapesPerPage)
    {
        return MakeDocument(pages, [&](CLuPage& page) {
            for (int i = 0; i < shapesPerPage; ++i) {
                auto shape = NewShape(m_numbers.Below(4), false);
                Place(*shape, i, false);
                AddMove(*shape, false);
                shape->AppendNewAlphaUnit(m_numbers.Between(5, 20), true);
                page.PushBackItem(shape);
            }
        });
    }

    // pages x items of every common kind (see the file's head).
    std::shared_ptr<CLuDocRoot> MakeMixedDocument(int pages, int itemsPerPage)
    {
        return MakeDocument(pages, [&](CLuPage& page) {
            page.InsertScriptUnitAt(0, NewScript());
            for (int i = 0; i < itemsPerPage; ++i) {
                std::shared_ptr<CLuGeometryItemWithAlpha> item;
                const int kind = m_numbers.Below(20);
                if (i == 0 && page.GetItemCount() == 0 && m_pagesMade % 4 == 0)
                    item = NewPicture();
                else if (kind < 8)
                    item = NewShape(kind % 4, true);
                else if (kind < 11)
                    item = NewPencil();
                else if (kind < 13)
                    item = NewPen(kind == 11);
                else
                    item = NewText();
                Place(*item, i, true);
                AddMove(*item, true);
                if (m_numbers.Below(3) == 0)
                    AddMove(*item, true);
                item->AppendNewAlphaUnit(m_numbers.Between(5, 20), true);
                item->AppendNewAlphaUnit(m_numbers.Between(5, 20), false);
                if (m_numbers.Below(16) == 0)
                    item->InsertScriptUnitAt(0, NewScript());
                page.PushBackItem(item);
            }
        });
    }

    // One page of that many shapes with their units, outside any document.
    std::shared_ptr<CLuPage> MakeShapesPage(int shapes)
    {
        const auto root = MakeShapesDocument(1, shapes);
        return root->GetPageAt(0);
    }

private:
    template <class Fill>
    std::shared_ptr<CLuDocRoot> MakeDocument(int pages, Fill fill)
    {
        auto root = CLuDocRoot::New();
        root->Init();
        root->Set(NPropId::ip_Title, wxString("Generated"));
        while (root->GetPageCount() > 0)
            root->RemovePageAt(0);
        for (int p = 0; p < pages; ++p) {
            auto page = CLuPage::New();
            page->Init();
            root->SetNewId(page);
            page->Set(NPropId::ip_Title, wxString::Format("Page%d", p + 1));
            fill(*page);
            root->PushBackPage(page);
            ++m_pagesMade;
        }
        root->NotifyDocRoot();
        return root;
    }

    // Styled: also a line thickness (otherwise left at the default).
    std::shared_ptr<CLuGeometryItemWithAlpha> NewShape(int kind, bool styled)
    {
        std::shared_ptr<CLuPolygonItemBase> polygon;
        std::shared_ptr<CLuGeometryItemWithAlpha> shape;
        switch (kind) {
        case 0:
            shape = polygon = CLuRectItem::New();
            break;
        case 1: {
            auto oval = CLuOvalItem::New();
            Recolour(*oval);
            shape = oval;
            break;
        }
        case 2: {
            auto star = CLuStarPolygonItem::New();
            star->Set(NPropId::ip_ApexCount, m_numbers.Between(5, 8));
            star->Set(NPropId::ip_StarDent, m_numbers.Between(2, 6) / 8.0);
            shape = polygon = star;
            break;
        }
        default: {
            auto polygonItem = CLuRegPolygonItem::New();
            polygonItem->Set(NPropId::ip_ApexCount, m_numbers.Between(3, 8));
            shape = polygon = polygonItem;
            break;
        }
        }
        if (polygon) {
            Recolour(*polygon);
            if (styled)
                polygon->Set(NPropId::ip_Thickness, m_numbers.Between(1, 6));
        }
        return shape;
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> NewPencil()
    {
        auto pencil = CLuPencilItem::New();
        Recolour(*pencil);
        const int points = m_numbers.Between(24, 60);
        double x = 0, y = 0;
        for (int i = 0; i < points; ++i) {
            x += m_numbers.Eighths(-4, 4);
            y += m_numbers.Eighths(-4, 4);
            pencil->SetPointInList(x, y, m_numbers.Below(8) != 0);
        }
        return pencil;
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> NewPen(bool pen)
    {
        std::shared_ptr<CLuPolygonItemBase> line;
        if (pen)
            line = CLuPenItem::New();
        else
            line = CLuBezierItem::New();
        Recolour(*line);
        const int nodes = m_numbers.Between(12, 36);
        for (int i = 0; i < nodes; ++i) {
            const luwx::geom::CPointF anchor(m_numbers.Eighths(-200, 200), m_numbers.Eighths(-200, 200));
            const luwx::geom::CPointF in(anchor.x - m_numbers.Eighths(0, 20), anchor.y);
            const luwx::geom::CPointF out(anchor.x + m_numbers.Eighths(0, 20), anchor.y);
            line->SetBezierPoints(in, true, anchor, true, out, true, i);
        }
        return line;
    }

    std::shared_ptr<CLuGeometryItemWithAlpha> NewText()
    {
        auto text = CLuTextItem::New();
        static const char* const kFonts[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
        const wxString font = kFonts[m_numbers.Below(3)];
        const int letters = m_numbers.Between(8, 40);
        const int height = m_numbers.Between(12, 48);
        const unsigned colour = m_numbers.Colour();
        for (int i = 0; i < letters; ++i) {
            auto letter = CLuLetter::New();
            letter->Set(NPropId::ip_LetterCharCode, i % 7 == 6 ? ' ' : 'a' + m_numbers.Below(26));
            letter->Set(NPropId::ip_LetterFontName, font);
            letter->Set(NPropId::ip_LetterFontStyle, m_numbers.Below(8) == 0 ? 1 : 0);
            letter->Set(NPropId::ip_LetterFontHeight, height);
            letter->Set(NPropId::ip_ForeColor, static_cast<int>(colour));
            letter->Set(NPropId::ip_PositionF_X, (i - letters / 2) * height * 0.5);
            letter->Set(NPropId::ip_PositionF_Y, 0.0);
            text->PushBackLetter(letter);
        }
        text->Set(NPropId::ip_OrgSizeF_X, letters * height * 0.5);
        text->Set(NPropId::ip_OrgSizeF_Y, height * 1.25);
        return text;
    }

    // A picture of 96 x 64 pixels, drawn from the numbers; one in eight repeats the last one
    // (the archive writes shared pictures once).
    std::shared_ptr<CLuGeometryItemWithAlpha> NewPicture()
    {
        auto item = CLuImageItem::New();
        if (!m_lastPicture.IsOk() || m_numbers.Below(8) != 0) {
            wxImage picture(96, 64);
            const unsigned base = m_numbers.Colour();
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 96; ++x)
                    picture.SetRGB(x, y, static_cast<unsigned char>((base >> 16) + x * 2),
                                   static_cast<unsigned char>((base >> 8) + y * 3),
                                   static_cast<unsigned char>(base + x * y));
            m_lastPicture = picture;
        }
        item->SetImageAndSize(m_lastPicture);
        return item;
    }

    // New shapes come with their fill and edge colours: each gets a colour of its own.
    void Recolour(CLuColorOwner& shape)
    {
        for (int i = 0; i < shape.GetColorCount(); ++i)
            shape.GetColorAt(i)->Set(NPropId::ip_ColorValue, static_cast<int>(m_numbers.Colour()));
    }

    std::shared_ptr<CLuScriptUnit> NewScript()
    {
        auto script = CLuScriptUnit::New();
        script->Set(NPropId::ip_ScriptTrigger, m_numbers.Between(0, 3));
        script->Set(NPropId::ip_ScriptType, m_numbers.Between(0, 5));
        script->Set(NPropId::ip_ScriptParamS, wxString::Format("gotoAndPlay(%d);", m_numbers.Between(1, 200)));
        return script;
    }

    // Turned: also a rotation (otherwise left at the default).
    void Place(CLuGeometryItemWithAlpha& item, int index, bool turned)
    {
        item.Set(NPropId::ip_Title, wxString::Format("%s%d", item.TypeText(), index + 1));
        item.Set(NPropId::ip_StartFrame, m_numbers.Between(0, 60));
        item.Set(NPropId::ip_LifeTime, m_numbers.Between(40, 160));
        item.Set(NPropId::ip_PositionF_X, m_numbers.Eighths(-100, 740));
        item.Set(NPropId::ip_PositionF_Y, m_numbers.Eighths(-100, 580));
        item.Set(NPropId::ip_SizeF_X, m_numbers.Eighths(4, 300));
        item.Set(NPropId::ip_SizeF_Y, m_numbers.Eighths(4, 300));
        if (turned)
            item.Set(NPropId::ip_Rotation, m_numbers.Eighths(0, 359));
        item.Set(NPropId::ip_Alpha, m_numbers.Between(64, 255));
    }

    // Turned: also a rotation and an acceleration.
    void AddMove(CLuGeometryItemWithAlpha& item, bool turned)
    {
        const auto move = item.AppendNewMoveUnit(m_numbers.Between(10, 40));
        if (!move)
            return;
        move->Set(NPropId::ip_PositionF_X, m_numbers.Eighths(-100, 740));
        move->Set(NPropId::ip_PositionF_Y, m_numbers.Eighths(-100, 580));
        move->Set(NPropId::ip_SizeF_X, m_numbers.Eighths(4, 300));
        move->Set(NPropId::ip_SizeF_Y, m_numbers.Eighths(4, 300));
        if (!turned)
            return;
        move->Set(NPropId::ip_Rotation, m_numbers.Eighths(0, 359));
        move->Set(NPropId::ip_StartAccType, m_numbers.Between(0, 2));
    }

    CSeededNumbers m_numbers;
    wxImage m_lastPicture;
    int m_pagesMade = 0;
};

}  // namespace quillo_test
