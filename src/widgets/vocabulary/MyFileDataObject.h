#pragma once
// What a drag from the material list or the library pane carries, and what a drop on the
// stage receives: file names plus the kind of thing dragged (plain files, a material, a
// library entry), one number (the material's parts type or the library entry's id) and the
// identity of the document the drag started in.
//
// The object offers two formats. The standard file-name format (on this platform a URI list)
// lets file managers and other programs exchange plain files with us. A private format,
// preferred, carries the whole payload:
//
//   name block   each file name's characters, 32-bit little-endian, then a 32-bit 0; the
//                names one after another; without names a single 32-bit 0
//   data type    32-bit: 0 plain files, 1 a material, 2 a library entry
//   value        32-bit: the parts type (type 1), the library id (type 2), else 0
//   spare        32-bit 0
//   source       the running instance's unique id as 36 ASCII characters, then a 32-bit
//                per-document serial
//
// A drop delivers one format only. Bytes from the file-name format always read as plain
// files; bytes from the private format are read strictly within their length: a payload too
// short for the fields after the names reads as nothing, and a name block that is not wholly
// made of names ended by their 0 reads as plain files (the whole names found before the fault).

#include <cstdint>
#include <vector>
#include <wx/arrstr.h>
#include <wx/dataobj.h>

namespace NMaterialListView {
// How a material is inserted: as an item, or as the page's background.
enum EPartsType : int { pt_Item = 0, pt_Background = 1 };
}  // namespace NMaterialListView

class CMyFileDataObject : public wxDataObjectComposite {
public:
    enum EDataType : int { dt_Files = 0, dt_Parts = 1, dt_Library = 2 };

    // The private format's name.
    static const char* PrivateFormatName();
    static constexpr size_t kInstanceIdLength = 36;
    // Fields after the name block: data type, value, spare, instance id, serial.
    static constexpr size_t kTrailerSize = 4 + 4 + 4 + kInstanceIdLength + 4;

    // Empty, of the given type; parts type and library id 0; this instance's id, serial 0.
    explicit CMyFileDataObject(EDataType type = dt_Files);

    void AddFile(const wxString& name);
    const wxArrayString& GetFilenames() const;

    EDataType GetDataType() const { return m_dataType; }
    CMyFileDataObject& SetDataType(EDataType type);
    NMaterialListView::EPartsType GetPartsType() const { return m_partsType; }
    CMyFileDataObject& SetPartsType(NMaterialListView::EPartsType type);
    int GetLibraryId() const { return m_libraryId; }
    CMyFileDataObject& SetLibraryId(int id);
    // The document the drag started in: the instance's unique id and the document's serial.
    const wxString& GetSourceInstance() const { return m_sourceInstance; }
    uint32_t GetSourceSerial() const { return m_sourceSerial; }
    CMyFileDataObject& SetSource(const wxString& instanceId, uint32_t serial);

    // Size of the name block: 4 without names, else the sum of (characters x 4 + 4).
    size_t GetDataSizeForMac() const;

    // The private payload, as laid out above.
    std::vector<uint8_t> GetPayload() const;
    // Replaces the contents from private payload bytes (see above). Never reads outside
    // 0 ... len - 1. Returns false when the bytes held no readable name block.
    bool SetPayload(const void* buf, size_t len);

    // After a drop: whether the bytes came in the private format (false for plain files).
    bool ReceivedPrivateFormat() const;

    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override;

private:
    class CFilePart;
    class CPrivatePart;
    void ResetToPlainFiles();

    CFilePart* m_files;       // owned by the composite
    CPrivatePart* m_private;  // owned by the composite
    EDataType m_dataType;
    NMaterialListView::EPartsType m_partsType = NMaterialListView::pt_Item;
    int m_libraryId = 0;
    wxString m_sourceInstance;
    uint32_t m_sourceSerial = 0;
};
