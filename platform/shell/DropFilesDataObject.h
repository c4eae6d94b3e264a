#pragma once
// The data object a file browser hands its plug-ins for a selection: the selected paths as a dropped-file
// list in global memory, a fresh copy at every request.

#include <atomic>
#include <string>
#include <vector>

#include "platform/shell/IDataObject.h"

namespace platform {

class DropFilesDataObject final : public IDataObject {
public:
    // Made with one reference, which the caller owns.
    static IDataObject* Create(std::vector<std::string> paths);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;

private:
    explicit DropFilesDataObject(std::vector<std::string> paths) : mPaths(std::move(paths)) {}
    ~DropFilesDataObject() override = default;

    std::atomic<ULONG> mRefs{1};
    std::vector<std::string> mPaths;
};

} // namespace platform
