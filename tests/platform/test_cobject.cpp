/*
 * Checks the runtime-class layer. The three macro pairs build a small class chain, and the tests
 * cover its IsKindOf, CreateObject and IsSerializable answers. The exception tests cover how
 * Delete frees only heap-made exceptions, how TRY/CATCH deletes the caught exception unless
 * THROW_LAST passes it on, how errno and OS codes map to file-exception causes and messages, and
 * how the Afx helpers throw heap pointers. The global g_destroyed counts CCountedException
 * destructions and is reset at the start of each test that reads it.
 */
#include "platform/cobject.h"

#include "platform/file.h"
#include "platform/msgbox.h"

#include <gtest/gtest.h>

namespace {

// Declared dynamic only: CShape has a runtime class but no creator, so CreateObject on it returns
// null.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    // DYNCREATE adds a creator. The default radius of 5 shows that the creator ran the
    // constructor.
    DECLARE_DYNCREATE(CCircle)
public:
    int radius = 5;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    // DECLARE_SERIAL makes IsSerializable true for CSquare, while the DYNCREATE CCircle answers
    // false.
    DECLARE_SERIAL(CSquare)
};
IMPLEMENT_SERIAL(CSquare, CShape, 1)

int g_destroyed = 0;

// Inherits the base constructors, so both the default form and the FALSE form that Delete will not
// free are available.
class CCountedException : public CException {
public:
    using CException::CException;
    // Counts destructions, which lets each test see whether Delete or END_CATCH actually freed the
    // exception.
    ~CCountedException() override { ++g_destroyed; }
};

TEST(CObject, IsKindOfFollowsTheClassChain) {
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_FALSE(circle.IsSerializable());
    EXPECT_TRUE(CSquare().IsSerializable());

    CFileException fileError;
    EXPECT_TRUE(fileError.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(fileError.IsKindOf(RUNTIME_CLASS(CMemoryException)));
}

TEST(CObject, CreateObjectOnlyForCreatableClasses) {
    CObject* made = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(made)->radius, 5);
    delete made;
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_TRUE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
}

TEST(CException, DeleteFreesOnlyHeapExceptions) {
    g_destroyed = 0;
    CCountedException* heap = new CCountedException;
    heap->Delete();
    EXPECT_EQ(g_destroyed, 1);
    {
        // FALSE marks the exception as not for Delete, so the count stays at 1 until the scope
        // ends and the count reaches 2.
        CCountedException onStack(FALSE);
        onStack.Delete();
        EXPECT_EQ(g_destroyed, 1);
    }
    EXPECT_EQ(g_destroyed, 2);
}

TEST(CException, CatchMacrosDeleteUnlessThrownOn) {
    g_destroyed = 0;
    TRY {
        throw new CCountedException;
    }
    // The caught exception is freed at END_CATCH, which brings the count to 1.
    CATCH(CException, e) {
        EXPECT_NE(e, nullptr);
    }
    END_CATCH
    EXPECT_EQ(g_destroyed, 1);

    CException* passedOn = nullptr;
    try {
        TRY {
            throw new CCountedException;
        }
        CATCH(CException, e) {
            // Passes the exception on, so END_CATCH leaves it alive for the outer plain catch, and
            // the count stays 1 until Delete.
            THROW_LAST();
        }
        END_CATCH
    } catch (CException* e) {
        passedOn = e;
    }
    ASSERT_NE(passedOn, nullptr);
    EXPECT_EQ(g_destroyed, 1);
    passedOn->Delete();
    EXPECT_EQ(g_destroyed, 2);
}

TEST(CFileException, MessageNamesTheFileAndReportGoesThroughTheBoxHandler) {
    CFileException e(CFileException::fileNotFound, 2, "settings.txt");
    char text[128];
    EXPECT_TRUE(e.GetErrorMessage(text, sizeof(text)));
    EXPECT_STREQ(text, "'settings.txt' was not found.");

    char tiny[6];
    // A six-byte buffer still reports success, holding five characters and the terminator.
    EXPECT_TRUE(e.GetErrorMessage(tiny, sizeof(tiny)));
    EXPECT_STREQ(tiny, "'sett");

    // Answers the expected box with IDOK and checks its text against the expected text.
    platform::ScriptedMessageBoxes boxes;
    boxes.Expect(IDOK, "'settings.txt' was not found.");
    EXPECT_EQ(e.ReportError(), IDOK);
    EXPECT_TRUE(boxes.Ok()) << boxes.Report();

    CException plain(FALSE);
    boxes.Expect(IDOK, "No error message is available.");
    plain.ReportError();
    EXPECT_TRUE(boxes.Ok()) << boxes.Report();
}

TEST(CFileException, ErrnoMapsToCauses) {
    const struct {
        int error;
        int cause;
    } cases[] = {
        {ENOENT, CFileException::fileNotFound},     {EACCES, CFileException::accessDenied},
        {ENOTDIR, CFileException::badPath},         {ENOSPC, CFileException::diskFull},
        {EMFILE, CFileException::tooManyOpenFiles}, {E2BIG, CFileException::genericException}};
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::ErrnoToException(c.error), c.cause) << c.error;
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_FILE_NOT_FOUND),
              CFileException::fileNotFound);
}

TEST(CException, AfxThrowHelpersThrowHeapPointers) {
    try {
        AfxThrowFileException(CFileException::accessDenied, EACCES, "x");
        // FAIL is reached only if the helper returns instead of throwing.
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        EXPECT_STREQ(e->m_strFileName, "x");
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
        FAIL();
    } catch (CMemoryException* e) {
        e->Delete();
    }
}

} // namespace
