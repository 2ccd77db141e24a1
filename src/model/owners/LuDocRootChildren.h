#pragma once
// Objects to which the document root hands itself after a document has been read or an edit
// has inserted objects, so that they can take document-wide values (such as the frame rate)
// they keep for themselves.

#include "model/store/LuObj.h"

#include <memory>

class CLuDocRoot;

class ILuDocRootChildren : public lulib::inherit<ILuSelf> {
public:
    virtual void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) = 0;
};
