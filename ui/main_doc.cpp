/*
 * Creates an empty document through CDocument's new-document handling alone.
 */
#include "ui/main_doc.h"

IMPLEMENT_DYNCREATE(CMainDoc, CDocument)

BEGIN_MESSAGE_MAP(CMainDoc, CDocument)
END_MESSAGE_MAP()

BOOL CMainDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}
