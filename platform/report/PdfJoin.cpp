/*
 * Joins complete PDF files, held as bytes, into one file without decoding what their pages draw.
 * Each part is first indexed from its cross-reference table into byte ranges per object, and its
 * catalog and page tree are checked to be of the plain shape the join can rebuild. Objects then
 * get new numbers that are unique across the parts and are copied with their references rewritten,
 * under one new catalog, page tree, cross-reference table and trailer. Whatever does not fit the
 * expected shape makes the join return false rather than drop something, and PdfExport then writes
 * the report again as one part.
 */
#include "platform/report/PdfJoin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>

namespace platform {

namespace {

using PdfText = std::string_view;

bool PdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// PdfSpace is asked first, so a NUL counts as a blank here; strchr would match it too, as the end
// of its list.
bool PdfDelimiter(char c) { return PdfSpace(c) || std::strchr("()<>[]{}/%", c) != nullptr; }

bool PdfDigit(char c) { return c >= '0' && c <= '9'; }

void PdfSkipSpace(PdfText s, std::size_t& pos) {
    while (pos < s.size() && PdfSpace(s[pos])) ++pos;
}

// An unsigned integer after any blanks.
bool PdfReadNumber(PdfText s, std::size_t& pos, long long& value) {
    // Blanks are skipped even when no number follows, so pos can move on failure. Callers that
    // need the old position, such as PdfReadReference, work on a copy.
    PdfSkipSpace(s, pos);
    if (pos >= s.size() || !PdfDigit(s[pos])) return false;
    value = 0;
    while (pos < s.size() && PdfDigit(s[pos])) {
        // The test comes before the multiplication, so the largest result is about ten times 2^40,
        // far inside a long long. A longer run of digits is a failure, not an overflow.
        if (value > (1LL << 40)) return false;
        value = value * 10 + (s[pos++] - '0');
    }
    return true;
}

// "number generation R" from pos: the object number, pos moved past the R.
bool PdfReadReference(PdfText s, std::size_t& pos, long long& number) {
    // Works on a copy so that pos stays put when this is no reference. number may already have
    // been overwritten by then, so it means something only after true.
    std::size_t at = pos;
    long long generation = 0;
    if (!PdfReadNumber(s, at, number) || !PdfReadNumber(s, at, generation)) return false;
    PdfSkipSpace(s, at);
    // The R must end its token: "12 0 R/" and "12 0 R]" pass, while "1 0 RG" does not.
    if (at >= s.size() || s[at] != 'R' || (at + 1 < s.size() && !PdfDelimiter(s[at + 1]))) return false;
    pos = at + 1;
    return true;
}

// The tokens of a small dictionary without strings: "<<", ">>", "[", "]", names, numbers and words.
std::vector<std::string> PdfTokens(PdfText s) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        if (PdfSpace(s[i])) {
            ++i;
        } else if (s.compare(i, 2, "<<") == 0 || s.compare(i, 2, ">>") == 0) {
            tokens.emplace_back(s.substr(i, 2));
            i += 2;
        } else if (s[i] == '[' || s[i] == ']') {
            tokens.emplace_back(1, s[i++]);
        } else {
            // The search for the end starts one character on, so a name keeps its leading slash
            // and the loop always advances: "/Type/Pages" gives "/Type" and "/Pages".
            std::size_t end = i + 1;
            while (end < s.size() && !PdfDelimiter(s[end])) ++end;
            tokens.emplace_back(s.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

// A dictionary of names, numbers, references and arrays of references: each key with its value's tokens.
bool PdfSmallDictionary(PdfText s, std::map<std::string, std::vector<std::string>>& entries) {
    const std::vector<std::string> t = PdfTokens(s);
    if (t.size() < 2 || t.front() != "<<" || t.back() != ">>") return false;
    for (std::size_t i = 1; i + 1 < t.size();) {
        const std::string& key = t[i++];
        if (key.empty() || key[0] != '/' || i >= t.size() - 1) return false;
        // An array is stored with its brackets, a reference as three tokens and anything else as
        // one. "/Kids [4 0 R] /Count 1" gives "[", "4", "0", "R", "]" under /Kids and "1" under
        // /Count. The callers' size checks rely on this.
        std::vector<std::string>& value = entries[key];
        if (t[i] == "[") {
            while (i < t.size() - 1 && t[i] != "]") value.push_back(t[i++]);
            if (i >= t.size() - 1) return false;
            value.push_back(t[i++]);
        } else if (i + 2 < t.size() - 1 && t[i + 2] == "R") {
            value.assign(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(i + 3));
            i += 3;
        } else if (t[i] == "<<" || t[i] == ">>") {
            // A nested dictionary is refused, so a catalog or page tree that contains one fails
            // the whole join.
            return false;
        } else {
            value.push_back(t[i++]);
        }
    }
    return true;
}

struct PdfPart {
    // A view of the caller's bytes, not a copy: the part's QByteArray must outlive this index
    // unchanged.
    PdfText data;
    std::size_t headerEnd = 0;                                       // where the first object starts
    std::map<long long, std::pair<std::size_t, std::size_t>> objects;  // number: [begin, end)
    // -1 stands for none; numbers read from a file have no sign, so it matches no object.
    long long root = -1, info = -1, pageTree = -1;
    std::vector<long long> pages;
    std::string procSet;  // the page tree's, which its pages inherit
};

// The object's text after its "number generation obj".
PdfText PdfObjectBody(const PdfPart& part, long long number) {
    // at() throws for an unknown number, so callers look the number up in objects first.
    const auto [begin, end] = part.objects.at(number);
    PdfText s = part.data.substr(begin, end - begin);
    const std::size_t obj = s.find("obj");
    if (obj == PdfText::npos) return {};
    PdfText body = s.substr(obj + 3);
    // Searched from the back, because stream data inside the object could hold the same letters.
    const std::size_t endobj = body.rfind("endobj");
    return endobj == PdfText::npos ? body : body.substr(0, endobj);
}

// Fills part from part.data. On false, why holds the reason; the returns that leave it alone keep
// the text the caller put there beforehand.
bool PdfIndex(PdfPart& part, std::string& why) {
    PdfText s = part.data;
    const std::size_t startxref = s.rfind("startxref");
    std::size_t pos = startxref + 9;
    long long xref = 0;
    if (startxref == PdfText::npos || !PdfReadNumber(s, pos, xref) || static_cast<std::size_t>(xref) >= s.size() ||
        s.compare(static_cast<std::size_t>(xref), 4, "xref") != 0) {
        why = "it has no cross-reference table";
        return false;
    }
    pos = static_cast<std::size_t>(xref) + 4;
    std::vector<std::pair<std::size_t, long long>> starts;  // offset, number
    for (;;) {
        PdfSkipSpace(s, pos);
        if (s.compare(pos, 7, "trailer") == 0) break;
        long long first = 0, count = 0;
        if (!PdfReadNumber(s, pos, first) || !PdfReadNumber(s, pos, count)) {
            why = "its cross-reference table cannot be read";
            return false;
        }
        // A subsection "0 6" lists objects 0 to 5, one entry each, so the number comes from
        // counting and not from the entry itself.
        for (long long n = first; n < first + count; ++n) {
            long long offset = 0, generation = 0;
            if (!PdfReadNumber(s, pos, offset) || !PdfReadNumber(s, pos, generation)) {
                why = "its cross-reference table cannot be read";
                return false;
            }
            PdfSkipSpace(s, pos);
            if (pos >= s.size()) return false;
            const char kind = s[pos++];
            // Free entries, marked f, have no object behind them and are passed over.
            if (kind == 'n' && offset > 0) starts.emplace_back(static_cast<std::size_t>(offset), n);
        }
    }
    const PdfText trailer = s.substr(pos, startxref - pos);
    auto entry = [&](PdfText key, long long& number) {
        const std::size_t found = trailer.find(key);
        std::size_t after = found + key.size();
        return found != PdfText::npos && PdfReadReference(trailer, after, number);
    };
    if (!entry("/Root", part.root)) {
        why = "it has no catalog";
        return false;
    }
    // Information is optional. The reset matters because a failed read can leave a half-read
    // number in part.info.
    if (!entry("/Info", part.info)) part.info = -1;
    // An encrypted file depends on a trailer entry that the new trailer does not carry, and /Prev
    // points to an older table whose objects would not be indexed here.
    if (trailer.find("/Encrypt") != PdfText::npos || trailer.find("/Prev") != PdfText::npos) {
        why = "it is encrypted or updated";
        return false;
    }

    // The table gives only where objects start, so sorting by offset yields the ends: with starts
    // at 15 and 90 and the table at 400, the ranges are [15, 90) and [90, 400).
    std::sort(starts.begin(), starts.end());
    if (starts.empty()) return false;
    part.headerEnd = starts.front().first;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t begin = starts[i].first;
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : static_cast<std::size_t>(xref);
        std::size_t p = begin;
        long long number = 0;
        // Two entries with one offset, or an object at or behind the table, give an empty range
        // and are refused here, as is an offset where another number stands.
        if (begin >= end || !PdfReadNumber(s, p, number) || number != starts[i].second) {
            why = "an object is not where its table says";
            return false;
        }
        part.objects[number] = {begin, end};
    }

    std::map<std::string, std::vector<std::string>> catalog, tree;
    // The joined file gets a catalog of fixed text, so an extra key here would be lost without
    // notice. The size is tested before the lookups with [], which would add missing keys to the
    // map.
    if (!part.objects.count(part.root) || !PdfSmallDictionary(PdfObjectBody(part, part.root), catalog) ||
        catalog.size() != 2 || catalog["/Type"] != std::vector<std::string>{"/Catalog"} ||
        catalog["/Pages"].size() != 3) {
        why = "its catalog holds more than its pages";
        return false;
    }
    std::size_t at = 0;
    if (!PdfReadNumber(catalog["/Pages"][0], at, part.pageTree) || catalog["/Pages"][2] != "R") {
        why = "its catalog cannot be read";
        return false;
    }
    if (!part.objects.count(part.pageTree) || !PdfSmallDictionary(PdfObjectBody(part, part.pageTree), tree) ||
        tree.size() != 3 + tree.count("/ProcSet") || tree["/Type"] != std::vector<std::string>{"/Pages"} ||
        tree["/Count"].size() != 1) {
        why = "its page tree holds more than its pages";
        return false;
    }
    for (const std::string& token : tree["/ProcSet"]) part.procSet += (part.procSet.empty() ? "" : " ") + token;
    const std::vector<std::string>& kids = tree["/Kids"];
    // Each kid is three tokens between the brackets: "[ 4 0 R 9 0 R ]" has 8, and (8 - 2) % 3 is
    // 0, giving pages 4 and 9.
    if (kids.size() < 2 || kids.front() != "[" || kids.back() != "]" || (kids.size() - 2) % 3 != 0) {
        why = "its page tree cannot be read";
        return false;
    }
    for (std::size_t i = 1; i + 2 < kids.size(); i += 3) {
        std::size_t end = 0;
        long long page = 0;
        if (!PdfReadNumber(kids[i], end, page) || end != kids[i].size() || kids[i + 2] != "R") {
            why = "its page tree cannot be read";
            return false;
        }
        part.pages.push_back(page);
    }
    // /Count is the number of pages below the tree at any depth, so a kid that is itself a node of
    // several pages makes the two differ.
    if (std::to_string(part.pages.size()) != tree["/Count"][0]) {
        why = "its page tree is not flat";
        return false;
    }
    // Nodes of one page each would still match the count, so the type of each kid is looked at
    // too. The delimiter test keeps "/Pages" from passing as "/Page".
    for (long long page : part.pages) {
        const PdfText body = part.objects.count(page) ? PdfObjectBody(part, page) : PdfText{};
        const std::size_t type = body.find("/Type");
        std::size_t after = type + 5;
        PdfSkipSpace(body, after);
        if (type == PdfText::npos || body.compare(after, 5, "/Page") != 0 ||
            (after + 5 < body.size() && !PdfDelimiter(body[after + 5]))) {
            why = "its page tree is not flat";
            return false;
        }
    }
    return true;
}

// An object with its number and every reference in it mapped to the joined file's numbers; a stream's data
// is copied as it stands. False where it refers to an object the join leaves out.
bool PdfRenumber(PdfText object, long long number, const std::function<long long(long long)>& map,
                 std::string& out) {
    std::size_t i = 0;
    long long own = 0, generation = 0;
    if (!PdfReadNumber(object, i, own) || !PdfReadNumber(object, i, generation)) return false;
    // The object's own header is replaced, with generation 0 to match the new table; copying goes
    // on from " obj". Text is appended to out, so the caller clears it first.
    out += std::to_string(number) + " 0";
    while (i < object.size()) {
        const char c = object[i];
        const bool tokenStart = i == 0 || PdfDelimiter(object[i - 1]);
        if (c == '(') {
            // A string, with its nested brackets and escapes.
            int depth = 0;
            // Copied whole, so that text such as "(see 4 0 R)" is not taken for a reference. Depth
            // starts at 0 and the opening bracket itself makes it 1.
            const std::size_t begin = i;
            for (; i < object.size(); ++i) {
                if (object[i] == '\\') ++i;
                else if (object[i] == '(') ++depth;
                else if (object[i] == ')' && --depth == 0) break;
            }
            out.append(object.substr(begin, ++i - begin));
        } else if (object.compare(i, 2, "<<") == 0 || object.compare(i, 2, ">>") == 0) {
            out.append(object.substr(i, 2));
            i += 2;
        } else if (c == '<') {
            // A hexadecimal string, also copied whole. "<<" has to be tested before this, or a
            // dictionary would be cut off at its first ">".
            const std::size_t end = object.find('>', i);
            if (end == PdfText::npos) return false;
            out.append(object.substr(i, end + 1 - i));
            i = end + 1;
        } else if (c == '/') {
            std::size_t end = i + 1;
            while (end < object.size() && !PdfDelimiter(object[end])) ++end;
            out.append(object.substr(i, end - i));
            i = end;
        } else if (tokenStart && PdfDigit(c)) {
            // In "1 4 0 R" the try at 1 fails, since 0 stands where R should, and only the 1 is
            // copied; the next try, at 4, finds the reference.
            std::size_t at = i;
            long long referred = 0;
            if (PdfReadReference(object, at, referred)) {
                const long long mapped = map(referred);
                if (mapped < 0) return false;
                out += std::to_string(mapped) + " 0 R";
                i = at;
            } else {
                while (i < object.size() && !PdfDelimiter(object[i])) out += object[i++];
            }
        } else if (tokenStart && object.compare(i, 6, "stream") == 0 && i + 6 < object.size() &&
                   (object[i + 6] == '\r' || object[i + 6] == '\n')) {
            // The rest goes over as raw bytes, including endstream and endobj, because stream data
            // may look like any token. The dictionary stands before it, so its references are
            // already mapped.
            out.append(object.substr(i));
            return true;
        } else {
            out += c;
            ++i;
        }
    }
    return true;
}

} // namespace

// joined is assigned only at the very end, so a failed join leaves it as it was; error may be
// null.
bool JoinPdfFiles(const std::vector<QByteArray>& parts, QByteArray& joined, std::string* error) {
    auto fail = [&](std::size_t part, const std::string& why) {
        if (error) *error = "Part " + std::to_string(part + 1) + " of the PDF file cannot be joined: " + why + ".";
        return false;
    };
    std::vector<PdfPart> index(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        index[p].data = PdfText(parts[p].constData(), static_cast<std::size_t>(parts[p].size()));
        std::string why = "it cannot be read";
        if (!PdfIndex(index[p], why)) return fail(p, why);
    }
    if (index.empty()) return fail(0, "there is none");

    // 1 the information, 2 the catalog, 3 the page tree; then every part's other objects in turn.
    constexpr long long kInfo = 1, kCatalog = 2, kPageTree = 3;
    // For each part, old number to new. Each part's page tree maps to 3, so its pages' references
    // to their parent lead to the one new tree. Catalogs and information are left out, and a
    // reference to one fails the join. If the first part has 10 objects, these three among them,
    // its other seven become 4 to 10 and the next part goes on at 11.
    std::vector<std::map<long long, long long>> numbers(parts.size());
    long long next = kPageTree + 1;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const auto& [number, slice] : index[p].objects) {
            if (number == index[p].root || number == index[p].info) continue;
            numbers[p][number] = number == index[p].pageTree ? kPageTree : next++;
        }
    }

    // What stands before the first part's first object, the version line included, opens the
    // joined file.
    std::string out(index[0].data.substr(0, index[0].headerEnd));
    // Byte offset of each object by its new number, recorded by put as the object is appended;
    // entry 0 stays unused.
    std::vector<std::size_t> offsets(static_cast<std::size_t>(next), 0);
    auto put = [&](long long number, const std::string& text) {
        offsets[static_cast<std::size_t>(number)] = out.size();
        out += text;
    };
    // Maps nothing, so an information object that holds any reference is refused: none of its
    // targets would have a number at this point.
    auto none = [](long long) { return -1LL; };
    std::string text;
    if (index[0].objects.count(index[0].info)) {
        const auto [begin, end] = index[0].objects.at(index[0].info);
        if (!PdfRenumber(index[0].data.substr(begin, end - begin), kInfo, none, text))
            return fail(0, "its information refers to other objects");
    } else {
        text = "1 0 obj\n<<\n>>\nendobj\n";
    }
    put(kInfo, text);
    put(kCatalog, "2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n");
    std::string tree = "3 0 obj\n<<\n/Type /Pages\n/Kids\n[\n";
    std::size_t pageCount = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (long long page : index[p].pages) tree += std::to_string(numbers[p].at(page)) + " 0 R\n";
        pageCount += index[p].pages.size();
    }
    tree += "]\n/Count " + std::to_string(pageCount) + "\n";
    // Taken from the first part alone; it now holds for the pages of all parts.
    if (!index[0].procSet.empty()) tree += "/ProcSet " + index[0].procSet + "\n";
    tree += ">>\nendobj\n";
    put(kPageTree, tree);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const auto map = [&](long long n) {
            const auto it = numbers[p].find(n);
            return it == numbers[p].end() ? -1LL : it->second;
        };
        for (const auto& [number, slice] : index[p].objects) {
            const long long target = map(number);
            // The parts' own page trees are skipped because object 3 has been written above;
            // catalogs and information have no new number and drop out too.
            if (target < 0 || target == kPageTree) continue;
            text.clear();
            if (!PdfRenumber(index[p].data.substr(slice.first, slice.second - slice.first), target, map, text))
                return fail(p, "an object refers to one the file does not hold");
            put(target, text);
        }
    }

    // Must be taken before the table is appended, since startxref has to give the table's own
    // offset.
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(next) + "\n0000000000 65535 f \n";
    char entry[32];
    for (long long n = 1; n < next; ++n) {
        // Entries have a fixed length of 20 bytes, the blank before the line end included, as
        // readers find an entry by multiplying. Offset 1234 prints as "0000001234 00000 n ".
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[static_cast<std::size_t>(n)]);
        out += entry;
    }
    out += "trailer\n<<\n/Size " + std::to_string(next) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    joined = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    return true;
}

} // namespace platform
