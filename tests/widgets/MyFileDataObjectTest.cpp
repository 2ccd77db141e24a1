// The drag payload of materials, library entries and plain files: its bytes worked out by hand,
// reads of damaged and cut payloads, and the two formats a drop may deliver.

#include "widgets/vocabulary/MyFileDataObject.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Append(Bytes& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

const char kInstance[] = "0123abcd-0000-4000-8000-00000000beef";  // 36 characters

// The source fields: the 36 ASCII characters of the instance id, then the serial 5.
void AppendSource(Bytes& out)
{
    out.insert(out.end(), kInstance, kInstance + 36);
    Append(out, {5, 0, 0, 0});
}

Bytes LibraryBytes()
{
    Bytes b;
    Append(b, {0, 0, 0, 0});  // no file name: a single 32-bit 0
    Append(b, {2, 0, 0, 0});  // data type 2, a library entry
    Append(b, {7, 0, 0, 0});  // library id 7
    Append(b, {0, 0, 0, 0});  // spare
    AppendSource(b);
    return b;
}

Bytes MaterialBytes()
{
    Bytes b;
    // "/m/é": each character as a 32-bit little-endian code, then a 32-bit 0.
    Append(b, {0x2F, 0, 0, 0, 0x6D, 0, 0, 0, 0x2F, 0, 0, 0, 0xE9, 0, 0, 0});
    Append(b, {0, 0, 0, 0});
    Append(b, {1, 0, 0, 0});  // data type 1, a material
    Append(b, {1, 0, 0, 0});  // parts type 1, a background
    Append(b, {0, 0, 0, 0});  // spare
    AppendSource(b);
    return b;
}

}  // namespace

TEST(MyFileDataObject, WritesTheLibraryAndMaterialLayouts)
{
    CMyFileDataObject library(CMyFileDataObject::dt_Library);
    library.SetLibraryId(7).SetSource(kInstance, 5);
    EXPECT_EQ(library.GetDataSizeForMac(), 4u);
    EXPECT_EQ(library.GetPayload(), LibraryBytes());

    CMyFileDataObject material(CMyFileDataObject::dt_Parts);
    material.AddFile(wxString::FromUTF8("/m/\xC3\xA9"));
    material.SetPartsType(NMaterialListView::pt_Background).SetSource(kInstance, 5);
    EXPECT_EQ(material.GetDataSizeForMac(), 4u * 4 + 4);
    EXPECT_EQ(material.GetPayload(), MaterialBytes());
}

TEST(MyFileDataObject, ReadsTheLibraryAndMaterialLayouts)
{
    CMyFileDataObject library;
    library.SetPayload(LibraryBytes().data(), LibraryBytes().size());
    EXPECT_TRUE(library.GetFilenames().empty());
    EXPECT_EQ(library.GetDataType(), CMyFileDataObject::dt_Library);
    EXPECT_EQ(library.GetLibraryId(), 7);
    EXPECT_EQ(library.GetSourceInstance(), kInstance);
    EXPECT_EQ(library.GetSourceSerial(), 5u);

    CMyFileDataObject material;
    EXPECT_TRUE(material.SetPayload(MaterialBytes().data(), MaterialBytes().size()));
    ASSERT_EQ(material.GetFilenames().size(), 1u);
    EXPECT_EQ(material.GetFilenames()[0], wxString::FromUTF8("/m/\xC3\xA9"));
    EXPECT_EQ(material.GetDataType(), CMyFileDataObject::dt_Parts);
    EXPECT_EQ(material.GetPartsType(), NMaterialListView::pt_Background);
}

TEST(MyFileDataObject, APayloadCutAnywhereReadsAsPlainFilesOrNothing)
{
    for (const Bytes& whole : {LibraryBytes(), MaterialBytes()}) {
        for (size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + length);
            CMyFileDataObject object(CMyFileDataObject::dt_Library);
            object.SetLibraryId(3);
            object.SetPayload(cut.data(), cut.size());
            EXPECT_EQ(object.GetDataType(), CMyFileDataObject::dt_Files) << length;
            EXPECT_EQ(object.GetLibraryId(), 0) << length;
            EXPECT_EQ(object.GetPartsType(), NMaterialListView::pt_Item) << length;
            // A name counts only whole, with its terminating 0 inside the bytes.
            const wxArrayString& names = object.GetFilenames();
            EXPECT_LE(names.size(), 1u) << length;
            if (!names.empty()) {
                EXPECT_EQ(names[0], wxString::FromUTF8("/m/\xC3\xA9")) << length;
            }
            if (length < CMyFileDataObject::kTrailerSize + 4) {
                EXPECT_TRUE(names.empty()) << length;
            }
        }
    }
}

TEST(MyFileDataObject, ANameWithoutItsEndInsideTheBytesIsNoName)
{
    // "ab" and no 0, then as many bytes as the fields after the names take: the block before
    // them holds a name that never ends.
    Bytes b = {0x61, 0, 0, 0, 0x62, 0, 0, 0};
    b.resize(b.size() + CMyFileDataObject::kTrailerSize, 0x41);
    CMyFileDataObject object;
    object.SetPayload(b.data(), b.size());
    EXPECT_TRUE(object.GetFilenames().empty());
    EXPECT_EQ(object.GetDataType(), CMyFileDataObject::dt_Files);

    // A character that is no Unicode character ends the reading too.
    Bytes bad = MaterialBytes();
    bad[12] = 0xFF, bad[13] = 0xFF, bad[14] = 0xFF, bad[15] = 0x7F;
    object.SetPayload(bad.data(), bad.size());
    EXPECT_TRUE(object.GetFilenames().empty());
    EXPECT_EQ(object.GetDataType(), CMyFileDataObject::dt_Files);
}

TEST(MyFileDataObject, OffersBothFormatsAndPrefersTheWholePayload)
{
    CMyFileDataObject source(CMyFileDataObject::dt_Parts);
    source.AddFile("/m/a.png");
    source.SetPartsType(NMaterialListView::pt_Background);
    ASSERT_EQ(source.GetFormatCount(), 2u);
    const wxDataFormat privateFormat(CMyFileDataObject::PrivateFormatName());
    EXPECT_EQ(source.GetPreferredFormat(), privateFormat);
    wxDataFormat formats[2];
    source.GetAllFormats(formats);
    EXPECT_TRUE(formats[0] == wxDF_FILENAME || formats[1] == wxDF_FILENAME);

    // The private bytes carry everything across.
    Bytes bytes(source.GetDataSize(privateFormat));
    ASSERT_TRUE(source.GetDataHere(privateFormat, bytes.data()));
    CMyFileDataObject target;
    ASSERT_TRUE(target.SetData(privateFormat, bytes.size(), bytes.data()));
    EXPECT_TRUE(target.ReceivedPrivateFormat());
    ASSERT_EQ(target.GetFilenames().size(), 1u);
    EXPECT_EQ(target.GetFilenames()[0], "/m/a.png");
    EXPECT_EQ(target.GetDataType(), CMyFileDataObject::dt_Parts);
    EXPECT_EQ(target.GetPartsType(), NMaterialListView::pt_Background);
    EXPECT_EQ(target.GetSourceInstance(), source.GetSourceInstance());

    // A file manager's drop offers only the URI list: plain files, nothing else.
    const std::string uris = "file:///tmp/x.png\r\n";
    ASSERT_TRUE(target.SetData(wxDF_FILENAME, uris.size(), uris.data()));
    EXPECT_FALSE(target.ReceivedPrivateFormat());
    ASSERT_EQ(target.GetFilenames().size(), 1u);
    EXPECT_EQ(target.GetFilenames()[0], "/tmp/x.png");
    EXPECT_EQ(target.GetDataType(), CMyFileDataObject::dt_Files);
    EXPECT_EQ(target.GetPartsType(), NMaterialListView::pt_Item);
}
