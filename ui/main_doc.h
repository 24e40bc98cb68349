// CMainDoc: the empty document the configuration window's single-document template needs.
#pragma once

#include "platform/frame.h"

class CMainDoc : public CDocument {
    DECLARE_DYNCREATE(CMainDoc)
public:
    CMainDoc() = default;
    ~CMainDoc() override = default;

    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override {}

protected:
    DECLARE_MESSAGE_MAP()
};
