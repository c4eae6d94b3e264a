#pragma once
// Reading catalogue trees in tests: a level by its path of captions, a level's captions, display texts and
// commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "devicefamily/CatalogueList.h"
#include "framework/CAttribute.h"
#include "framework/CDataSource.h"
#include "support/dq57xx/DQ57xxFixture.h"

namespace mwtest {

// Documents whose labels start empty: the defaults file names every label, and the catalogues' captions are
// checked against the labels a test sets.
class CatalogueFixture : public DQ57xxFixture {
protected:
    std::shared_ptr<TestModelDocument> MakeDocument(Model model, const std::string& address = {}) {
        auto doc = DQ57xxFixture::MakeDocument(model, address);
        for (const auto& attribute : doc->Store()->Attributes()) {
            const std::string& name = attribute->Name();
            if (name.size() > 5 && name.compare(name.size() - 5, 5, "Label") == 0)
                Store(*doc, name, vb::Variant(std::string()));
        }
        return doc;
    }
};

// The level under the captions, one per level; nullptr (and a test failure) when one is missing.
inline const CatalogueList* LevelAt(const CatalogueList& top, std::initializer_list<std::string> path) {
    const CatalogueList* level = &top;
    for (const std::string& caption : path) {
        const CatalogueList* next = level->Branch(caption);
        if (!next) {
            ADD_FAILURE() << "no branch \"" << caption << "\"";
            return nullptr;
        }
        level = next;
    }
    return level;
}

// The texts of a level before their carriage return: the captions and the leaves' display texts.
inline std::vector<std::string> Captions(const CatalogueList* level) {
    std::vector<std::string> out;
    if (!level) return out;
    for (const std::string& text : level->Texts())
        out.push_back(text.substr(0, text.find('\r')));
    return out;
}

// The commands of a level's leaves, in order.
inline std::vector<std::string> Commands(const CatalogueList* level) {
    std::vector<std::string> out;
    if (!level) return out;
    for (const std::string& text : level->Texts()) {
        const auto cr = text.find('\r');
        if (cr != std::string::npos) out.push_back(text.substr(cr + 1));
    }
    return out;
}

// Every leaf of the tree holds exactly one carriage return and every caption none.
inline void ExpectWellFormed(const CatalogueList& level) {
    const auto& entries = level.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].IsList()) {
            ExpectWellFormed(*entries[i].List);
            continue;
        }
        const bool caption = i + 1 < entries.size() && entries[i + 1].IsList();
        const auto crs = std::count(entries[i].Text.begin(), entries[i].Text.end(), '\r');
        EXPECT_EQ(crs, caption ? 0 : 1) << "\"" << entries[i].Text << "\"";
        EXPECT_EQ(entries[i].Text.find('\n'), std::string::npos);
        EXPECT_EQ(entries[i].Text.find('\0'), std::string::npos);
    }
}

} // namespace mwtest
