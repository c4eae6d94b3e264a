#pragma once
// The drawing control's document: an ASCII DXF file read into its group pairs, its ENTITIES section as
// entities in file order that can be read, changed and appended to, and the whole file written back.
//
// What the reader does not interpret is kept as it stands, so a file saved without changes is the file read
// (byte for byte, its line ends included). Changed or appended entities are written from their pairs in the
// usual group order. A file that gives its entities handles gets new handles for appended entities from
// $HANDSEED, which is raised past them. Texts never carry control characters into the file: a line break in
// a label would end the group early and break every group after it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DxfPair {
    int Code = 0;
    std::string CodeText;  // the code line as read ("  0"), or empty for a pair the program made
    std::string Value;
};

struct DxfVertex {
    double x0 = 0;
    double y0 = 0;
};

class DxfEntity {
public:
    // The members the drawing window reads and writes. Numbers read as 0 when the group is missing.
    std::string EntityType() const;
    void SetEntityType(const std::string& type);
    std::string LayerName() const { return Get(8); }
    void SetLayerName(const std::string& name) { Set(8, name); }
    std::string Text() const { return Get(1); }
    // Control characters become blanks.
    void SetText(const std::string& text);
    std::string BlockName() const { return Get(2); }
    void SetBlockName(const std::string& name) { Set(2, name); }
    double x0() const { return Number(10); }
    void Setx0(double v) { SetNumber(10, v); }
    double y0() const { return Number(20); }
    void Sety0(double v) { SetNumber(20, v); }
    // Of a TEXT its alignment point, when it has one, else its insertion point.
    double X1() const { return Has(11) ? Number(11) : Number(10); }
    void SetX1(double v) { SetNumber(11, v); }
    double Y1() const { return Has(21) ? Number(21) : Number(20); }
    void SetY1(double v) { SetNumber(21, v); }
    double g41() const { return Number(41); }
    void Setg41(double v) { SetNumber(41, v); }
    double g42() const { return Number(42); }
    void Setg42(double v) { SetNumber(42, v); }
    double g43() const { return Number(43); }
    void Setg43(double v) { SetNumber(43, v); }
    double g70() const { return Number(70); }
    void Setg70(double v) { SetInteger(70, v); }
    double g71() const { return Number(71); }
    void Setg71(double v) { SetInteger(71, v); }
    const std::vector<DxfVertex>& Vertexes() const { return mVertexes; }

    // Raw access: the first group of the code.
    bool Has(int code) const;
    std::string Get(int code) const;
    double Number(int code) const;
    void Set(int code, const std::string& value);
    void SetNumber(int code, double value);
    void SetInteger(int code, double value);

    bool Changed() const { return mChanged; }
    const std::vector<DxfPair>& Pairs() const { return mPairs; }

private:
    friend class DxfDocument;
    std::vector<DxfPair> mPairs;       // the entity's own groups, from its "0" on
    std::vector<DxfPair> mFollowing;   // a POLYLINE's vertices and SEQEND, kept as read
    std::vector<DxfVertex> mVertexes;
    bool mChanged = false;
};

// A block definition as the renderer needs it.
struct DxfBlock {
    std::string Name;
    double BaseX = 0, BaseY = 0;
    std::vector<std::shared_ptr<DxfEntity>> Entities;
};

struct DxfLayer {
    int Color = 7;
    bool Off = false;
    bool Frozen = false;
};

class DxfDocument {
public:
    // False with the reason when the file cannot be read or is no ASCII drawing with an ENTITIES section.
    bool Load(const std::filesystem::path& path, std::string* error = nullptr);
    bool LoadText(const std::string& text, std::string* error = nullptr);
    void Clear();
    bool Loaded() const { return mLoaded; }

    // The entities in file order, 1-based as the control's collection is.
    int Count() const { return static_cast<int>(mEntities.size()); }
    DxfEntity& Item(int position);
    const std::vector<std::shared_ptr<DxfEntity>>& Entities() const { return mEntities; }
    // Appends an entity with no groups but its (empty) type; a file with handles gives it the next handle.
    DxfEntity& Append();

    std::string Text() const;
    // Through the atomic file write: a failure leaves no partial file. False with the reason.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

    const std::map<std::string, DxfBlock>& Blocks() const { return mBlocks; }
    const std::map<std::string, DxfLayer>& Layers() const { return mLayers; }

private:
    static bool ReadPairs(const std::string& text, std::vector<DxfPair>& pairs, std::string& eol,
                          std::string* error);
    void ReadTables();
    static std::vector<std::shared_ptr<DxfEntity>> Split(const std::vector<DxfPair>& pairs, std::size_t from,
                                                         std::size_t to);
    std::string NextHandle();

    std::vector<DxfPair> mHead;
    std::vector<std::shared_ptr<DxfEntity>> mEntities;
    std::vector<DxfPair> mTail;
    std::map<std::string, DxfBlock> mBlocks;
    std::map<std::string, DxfLayer> mLayers;
    std::string mEol = "\n";
    bool mHandles = false;
    bool mLoaded = false;
};

} // namespace platform
