// VrTFTPServer: a small TFTP server (RFC 1350) that receives one file at a time from one peer.
//
// How it works: Run binds a UDP socket and hands it to the message loop as a watched socket, so
// every packet is handled on the user-interface thread from a dispatch; nothing blocks and no
// thread is started. A write request (WRQ, mode "octet" or "netascii") is taken only when it
// names the file the owner said it expects, with no path parts, and comes from the address the
// owner named; everything else (read requests, other names, other senders, other modes, a second
// transfer while one runs) is answered with a TFTP error packet and writes nothing. A taken
// request gets a socket of its own (the server's transfer id), data blocks are acknowledged one
// by one, and the file is written only once the last block is in: into a new owner-only file
// that then takes the name in the folder, so a transfer that fails or is stopped leaves the
// folder as it was. A transfer that waits too long for its next block sends its last
// acknowledgement again (SetTimeout: the wait and the number of repeats) and is then given up;
// one that grows beyond the size limit is refused with "disk full". Waits run on the loop's
// timers (thread timers), so a test's manual clock drives them. Each socket is read at most
// kPacketsPerTurn packets per turn of the message loop, so a flood of packets cannot hold the
// thread.
//
// The owner hears of each transfer through the message callback: started, received, refused
// and failed, with the file name, the sender and the byte count.
//
// NOTE: the server never follows a name into another folder: the name it stores is the one the
// owner gave, checked to be a plain file name.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <memory>

class CWnd;

struct VrTFTPMsg {
    enum Kind {
        kStarted,  // a write request was taken; bContinue = false refuses it after all
        kReceived, // the file is complete and stored
        kRefused,  // a request was answered with an error packet
        kFailed,   // a taken transfer ended without a file (time-out, too large, error, stop)
    };
    Kind nKind = kStarted;
    CString strFileName; // as the request names it
    CString strPeer;     // the sender's address and port, "a.b.c.d:port"
    DWORD dwBytes = 0;   // bytes received (kReceived: the size of the stored file)
    CString strText;     // what happened, for a person (kFailed: the reason, e.g. "the file
                         // is too large", "timed out waiting for data", "the sender ended the
                         // transfer (error 1: File not found)")
    CWnd* pOwner = nullptr;
};
// bContinue starts true; only a kStarted message reads it back.
typedef void (*VrTFTPMsgCallback)(VrTFTPMsg* pMsg, bool& bContinue);

class PLATFORM_API VrTFTPServer {
public:
    static constexpr DWORD kDefaultMaxFileSize = 8u * 1024u * 1024u;
    // Packets one socket callback reads before it hands the thread back to the loop.
    static constexpr int kPacketsPerTurn = 16;

    explicit VrTFTPServer(CWnd* pOwner = nullptr);
    virtual ~VrTFTPServer();
    VrTFTPServer(const VrTFTPServer&) = delete;
    VrTFTPServer& operator=(const VrTFTPServer&) = delete;

    // How long (milliseconds) a transfer waits for its next block before it sends its last
    // acknowledgement again, and how many times it does so before it gives up (defaults 1000, 3).
    void SetTimeout(DWORD dwTimeoutMs, int nRetries);
    void SetTransferringMsgCallback(VrTFTPMsgCallback pfnCallback);
    // The one file the server takes from now on: its plain name and the sender's dotted address.
    // A name with path parts (a separator, a drive colon, "..") is never taken; until both are
    // set every request is refused.
    void Accept(const CString& strFileName, const CString& strPeerAddress);
    void SetMaxFileSize(DWORD dwBytes);

    // Serves the folder on the UDP port (0: one the system picks) of the local address (empty:
    // every address). A server already running on that port and address keeps its socket and a
    // transfer under way; otherwise it stops and binds anew. FALSE, with the reason in
    // GetLastErrorText, when the socket cannot be had.
    BOOL Run(CString strFolder, int nPort, CString strLocalAddress = CString());
    // Closes the sockets; a transfer under way ends without a file (its peer gets an error; no
    // message is sent, since the owner itself stopped it).
    void Stop();

    BOOL IsRunning() const;
    // The port bound, 0 while not running.
    int GetPort() const;
    // A transfer has been taken and has not ended yet.
    BOOL IsReceiving() const;
    CString GetLastErrorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
