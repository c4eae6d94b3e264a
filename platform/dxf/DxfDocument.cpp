/*
 * Reads a DXF drawing as a flat list of pairs, a group code line and a value line each, and writes
 * it back with its edits. LoadText cuts the list in three: mHead up to the start of the ENTITIES
 * section, the entities themselves, and mTail from its ENDSEC on. Head and tail are kept as raw
 * pairs, so sections this code does not interpret survive a load and save. Layers and blocks are
 * lookups read from the head, and Text does not write from them. Append adds entities between head
 * and tail, drawing handles from the head's seed if the drawing uses handles.
 */
#include "platform/dxf/DxfDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/system/Files.h"

namespace platform {

namespace {

// The casts matter: isspace is undefined for negative values, which plain char can give for bytes
// above 127.
std::string DxfTrim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The usual order of an entity's groups, so that a group set anew lands where readers expect it.
int DxfGroupRank(int code) {
    static const int order[] = {0, 5, 8, 6, 62, 2, 10, 20, 30, 40, 1, 11, 21, 31, 41, 42, 43, 50, 51, 70, 71, 72, 73};
    for (std::size_t i = 0; i < std::size(order); ++i)
        if (order[i] == code) return static_cast<int>(i);
    // Codes not in the list rank behind all listed ones, in numerical order among themselves.
    return 100 + code;
}

// Fifteen significant digits hide binary rounding noise, so 0.1 is written as 0.1. A whole number
// gets a decimal point to stay recognisable as a real: 100 becomes 100.0, while 1e+20 is left
// alone.
std::string DxfFormat(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string s = buffer;
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

// Right-aligns the code in three columns: 5 becomes two spaces and a 5, 62 one space and 62.
std::string DxfCodeText(int code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", code);
    return buffer;
}

// Text that does not start with a number, or is out of range for a double, reads as 0.
double DxfNumber(const std::string& text) {
    try {
        return std::stod(DxfTrim(text));
    } catch (const std::exception&) {
        return 0;
    }
}

bool DxfIs(const DxfPair& p, int code, const char* value) { return p.Code == code && DxfTrim(p.Value) == value; }

} // namespace

// --- Entity ---

bool DxfEntity::Has(int code) const {
    return std::any_of(mPairs.begin(), mPairs.end(), [code](const DxfPair& p) { return p.Code == code; });
}

// The first pair with the code wins. Code 1 holds an entity's text, where leading and trailing
// blanks count, so it alone is returned untrimmed.
std::string DxfEntity::Get(int code) const {
    for (const DxfPair& p : mPairs)
        if (p.Code == code) return code == 1 ? p.Value : DxfTrim(p.Value);
    return {};
}

// A missing group and a stored 0 both give 0; Has tells them apart.
double DxfEntity::Number(int code) const { return Has(code) ? DxfNumber(Get(code)) : 0; }

// Replaces the first pair with this code or inserts a new one by rank. The search starts behind
// pair 0, which must remain the entity type. With the codes 0, 8, 10, 20 present, setting 62 (rank
// 4) stops at 10 (rank 6) and gives 0, 8, 62, 10, 20.
void DxfEntity::Set(int code, const std::string& value) {
    mChanged = true;
    for (DxfPair& p : mPairs)
        if (p.Code == code) {
            p.Value = value;
            return;
        }
    const int rank = DxfGroupRank(code);
    auto at = std::find_if(mPairs.begin() + (mPairs.empty() ? 0 : 1), mPairs.end(),
                           [rank](const DxfPair& p) { return DxfGroupRank(p.Code) > rank; });
    mPairs.insert(at, DxfPair{code, DxfCodeText(code), value});
}

void DxfEntity::SetNumber(int code, double value) { Set(code, DxfFormat(value)); }

// The fraction is cut off, not rounded: 3.9 is stored as 3 and -3.9 as -3.
void DxfEntity::SetInteger(int code, double value) {
    Set(code, std::to_string(static_cast<long long>(value)));
}

std::string DxfEntity::EntityType() const { return mPairs.empty() ? std::string() : DxfTrim(mPairs[0].Value); }

void DxfEntity::SetEntityType(const std::string& type) {
    mChanged = true;
    if (mPairs.empty()) mPairs.push_back(DxfPair{0, DxfCodeText(0), type});
    else mPairs[0].Value = type;
}

// A line break inside a value would add a line to the file and shift every later code and value
// against each other, so control characters become blanks. Bytes from 128 up pass through
// unchanged.
void DxfEntity::SetText(const std::string& text) {
    std::string clean = text;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    Set(1, clean);
}

// --- Reading ---

// A POLYLINE takes its vertices and SEQEND along.
std::vector<std::shared_ptr<DxfEntity>> DxfDocument::Split(const std::vector<DxfPair>& pairs, std::size_t from,
                                                           std::size_t to) {
    // Works on the half-open range from..to and starts a new entity at each pair with code 0. The
    // pair at the start of an entity is taken without a look at its code, so j always moves on and
    // the loop ends.
    std::vector<std::shared_ptr<DxfEntity>> out;
    std::size_t i = from;
    while (i < to) {
        auto entity = std::make_shared<DxfEntity>();
        std::size_t j = i + 1;
        while (j < to && pairs[j].Code != 0) ++j;
        entity->mPairs.assign(pairs.begin() + static_cast<long>(i), pairs.begin() + static_cast<long>(j));
        if (entity->EntityType() == "POLYLINE") {
            // Each VERTEX is kept twice: its coordinates in mVertexes for readers, and its raw
            // pairs in mFollowing, which is what Text writes out after the entity's own pairs.
            while (j < to && DxfIs(pairs[j], 0, "VERTEX")) {
                std::size_t k = j + 1;
                DxfVertex v;
                while (k < to && pairs[k].Code != 0) {
                    if (pairs[k].Code == 10) v.x0 = DxfNumber(pairs[k].Value);
                    if (pairs[k].Code == 20) v.y0 = DxfNumber(pairs[k].Value);
                    ++k;
                }
                entity->mVertexes.push_back(v);
                entity->mFollowing.insert(entity->mFollowing.end(), pairs.begin() + static_cast<long>(j),
                                          pairs.begin() + static_cast<long>(k));
                j = k;
            }
            // SEQEND closes the vertex list and is stored with it; left in the stream, it would
            // become an entity of its own and take up a position in Item's numbering.
            if (j < to && DxfIs(pairs[j], 0, "SEQEND")) {
                std::size_t k = j + 1;
                while (k < to && pairs[k].Code != 0) ++k;
                entity->mFollowing.insert(entity->mFollowing.end(), pairs.begin() + static_cast<long>(j),
                                          pairs.begin() + static_cast<long>(k));
                j = k;
            }
        }
        out.push_back(entity);
        i = j;
    }
    return out;
}

bool DxfDocument::ReadPairs(const std::string& text, std::vector<DxfPair>& pairs, std::string& eol,
                            std::string* error) {
    // One CRLF anywhere selects CRLF for the whole document, and Text then ends every line that
    // way.
    eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    // Codes and values alternate, so the number of lines must be even. A blank line after the last
    // value is forgiven; any other odd line means a truncated group.
    if (lines.size() % 2 != 0) {
        if (DxfTrim(lines.back()).empty()) lines.pop_back();
        else {
            if (error) *error = "the file ends inside a group";
            return false;
        }
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string code = DxfTrim(lines[i]);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (code.empty() || ec != std::errc() || ptr != code.data() + code.size()) {
            if (error) *error = "line " + std::to_string(i + 1) + " is no group code";
            return false;
        }
        // The code line is kept as read, so that Text can repeat its original padding.
        pairs.push_back(DxfPair{value, lines[i], lines[i + 1]});
    }
    return true;
}

void DxfDocument::Clear() {
    mHead.clear();
    mEntities.clear();
    mTail.clear();
    mBlocks.clear();
    mLayers.clear();
    mHandles = false;
    mLoaded = false;
}

bool DxfDocument::Load(const std::filesystem::path& path, std::string* error) {
    Clear();
    // Binary mode keeps the carriage returns, from which ReadPairs tells the line ending.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "the file cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "the file cannot be read";
        return false;
    }
    return LoadText(text.str(), error);
}

bool DxfDocument::LoadText(const std::string& text, std::string* error) {
    // The old drawing is dropped before parsing, so after a failed load the document is empty and
    // Save refuses to write.
    Clear();
    std::vector<DxfPair> pairs;
    if (!ReadPairs(text, pairs, mEol, error)) return false;
    // The size of the list stands for not found. An ENTITIES name in the very last pair gives the
    // same value through i + 2, and an empty text gives 0 for both; each ends in the error below.
    std::size_t begin = pairs.size();
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
        if (DxfIs(pairs[i], 0, "SECTION") && DxfIs(pairs[i + 1], 2, "ENTITIES")) {
            begin = i + 2;
            break;
        }
    if (begin >= pairs.size() + 1 || begin > pairs.size()) {
        if (error) *error = "the file has no ENTITIES section";
        return false;
    }
    if (begin == pairs.size()) {
        if (error) *error = "the file has no ENTITIES section";
        return false;
    }
    std::size_t end = begin;
    while (end < pairs.size() && !DxfIs(pairs[end], 0, "ENDSEC")) ++end;
    if (end == pairs.size()) {
        if (error) *error = "the ENTITIES section has no end";
        return false;
    }
    mHead.assign(pairs.begin(), pairs.begin() + static_cast<long>(begin));
    mEntities = Split(pairs, begin, end);
    // The tail begins with the ENDSEC pair itself, so appended entities are written inside the
    // section.
    mTail.assign(pairs.begin() + static_cast<long>(end), pairs.end());
    // One entity with a handle is enough for Append to give handles to new ones.
    for (const auto& e : mEntities)
        if (e->Has(5)) mHandles = true;
    ReadTables();
    mLoaded = true;
    return true;
}

void DxfDocument::ReadTables() {
    // Layers: the LAYER entries of the TABLES section; a negative colour is a layer switched off.
    for (std::size_t i = 0; i < mHead.size(); ++i) {
        if (!DxfIs(mHead[i], 0, "LAYER")) continue;
        std::string name;
        DxfLayer layer;
        std::size_t k = i + 1;
        for (; k < mHead.size() && mHead[k].Code != 0; ++k) {
            if (mHead[k].Code == 2) name = DxfTrim(mHead[k].Value);
            if (mHead[k].Code == 62) {
                // The sign carries the on/off state and the rest the colour: -3 is colour 3
                // switched off.
                const int c = static_cast<int>(DxfNumber(mHead[k].Value));
                layer.Off = c < 0;
                layer.Color = c < 0 ? -c : c;
            }
            // Only the lowest bit means frozen: 5 has it set, 4 does not.
            if (mHead[k].Code == 70) layer.Frozen = (static_cast<int>(DxfNumber(mHead[k].Value)) & 1) != 0;
        }
        // If a name occurs twice, the later entry replaces the earlier one.
        if (!name.empty()) mLayers[name] = layer;
        if (mHead[i].Code == 5) mHandles = true;
    }
    for (std::size_t i = 0; i < mHead.size(); ++i) {
        if (!DxfIs(mHead[i], 0, "BLOCK")) continue;
        DxfBlock block;
        std::size_t k = i + 1;
        // Stops at the first code 0, where the block's contents begin, so the 10 and 20 groups of
        // its entities are not taken for the base point.
        for (; k < mHead.size() && mHead[k].Code != 0; ++k) {
            if (mHead[k].Code == 2) block.Name = DxfTrim(mHead[k].Value);
            if (mHead[k].Code == 10) block.BaseX = DxfNumber(mHead[k].Value);
            if (mHead[k].Code == 20) block.BaseY = DxfNumber(mHead[k].Value);
        }
        std::size_t end = k;
        while (end < mHead.size() && !DxfIs(mHead[end], 0, "ENDBLK")) ++end;
        block.Entities = Split(mHead, k, end);
        if (!block.Name.empty()) mBlocks[block.Name] = block;
        // Continues behind the block's end, as its contents have already been split into entities.
        i = end;
    }
}

// Positions run from 1. A position of 0 or less wraps to a huge index, for which at throws
// std::out_of_range, as it does past the end.
DxfEntity& DxfDocument::Item(int position) { return *mEntities.at(static_cast<std::size_t>(position - 1)); }

// Hands out the seed and advances it in mHead, so the next call and the saved file carry on from
// there. Handles are hexadecimal: a seed of 1F returns 1F and leaves 20.
std::string DxfDocument::NextHandle() {
    for (std::size_t i = 0; i + 1 < mHead.size(); ++i) {
        if (!DxfIs(mHead[i], 9, "$HANDSEED")) continue;
        const std::string seed = DxfTrim(mHead[i + 1].Value);
        unsigned long long n = 0;
        try {
            n = std::stoull(seed, nullptr, 16);
        } catch (const std::exception&) {
            n = 0;
        }
        char next[32];
        std::snprintf(next, sizeof next, "%llX", n + 1);
        mHead[i + 1].Value = next;
        char own[32];
        std::snprintf(own, sizeof own, "%llX", n);
        return own;
    }
    // No seed: one past the largest handle in the file.
    unsigned long long largest = 0;
    auto consider = [&largest](const DxfPair& p) {
        if (p.Code != 5) return;
        try {
            largest = std::max(largest, std::stoull(DxfTrim(p.Value), nullptr, 16));
        } catch (const std::exception&) {
        }
    };
    for (const DxfPair& p : mHead) consider(p);
    // Entities appended earlier are counted too, so successive calls from Append keep rising
    // without a seed.
    for (const auto& e : mEntities)
        for (const DxfPair& p : e->Pairs()) consider(p);
    char own[32];
    std::snprintf(own, sizeof own, "%llX", largest + 1);
    return own;
}

DxfEntity& DxfDocument::Append() {
    auto entity = std::make_shared<DxfEntity>();
    // The empty type reserves pair 0, so the handle set next lands behind it and the caller can
    // fill in the type later.
    entity->SetEntityType("");
    if (mHandles) entity->Set(5, NextHandle());
    mEntities.push_back(entity);
    // The entity lives on the heap behind a shared pointer, so this reference survives further
    // appends, though not a Clear or a new load unless someone else holds the entity.
    return *entity;
}

std::string DxfDocument::Text() const {
    std::string out;
    auto write = [this, &out](const std::vector<DxfPair>& pairs) {
        for (const DxfPair& p : pairs) {
            // Pairs that carry no code line of their own get the standard padding.
            out += p.CodeText.empty() ? DxfCodeText(p.Code) : p.CodeText;
            out += mEol;
            out += p.Value;
            out += mEol;
        }
    };
    write(mHead);
    for (const auto& e : mEntities) {
        write(e->mPairs);
        write(e->mFollowing);
    }
    write(mTail);
    return out;
}

bool DxfDocument::Save(const std::filesystem::path& path, std::string* error) const {
    if (!mLoaded) {
        if (error) *error = "no drawing is loaded";
        return false;
    }
    return AtomicWriteFile(path, Text(), error);
}

} // namespace platform
