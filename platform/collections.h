// The framework's collection classes: lists with POSITION iteration, growable arrays and
// hash maps.
//
// A list POSITION is the address of its node: it stays valid while that element is in the list,
// whatever else is added or removed, which is what code that removes the current element while
// iterating relies on (take the next position first, then RemoveAt the old one). Map iteration
// visits entries in the order they were first added (the framework's order is the hash order,
// which no caller may rely on; ours is at least repeatable).
//
// Calls the framework only asserts on (GetHead of an empty list, GetAt out of range) throw
// std::out_of_range here instead of reading freed or foreign memory.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// The struct is never defined, so a POSITION can only be copied, compared and passed back to the
// container that issued it.
struct PlatformPosition_;
typedef PlatformPosition_* POSITION;
// -1 cast to a pointer, distinct from NULL.
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))

// ---------------------------------------------------------------------------------------------
// CList
// ---------------------------------------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
    // Each element lives in its own heap node owned by the list; a node's address is the POSITION
    // handed out for it.
    struct Node {
        Node* next;
        Node* prev;
        TYPE data;
    };

public:
    // The block size is ignored because every node is allocated on its own.
    explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
    // Only the nodes are freed. For pointer lists such as CObList, the objects the elements point
    // to stay alive.
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    // Checked throws std::out_of_range on an empty list instead of dereferencing a null head.
    TYPE& GetHead() { return Checked(m_head)->data; }
    const TYPE& GetHead() const { return Checked(m_head)->data; }
    TYPE& GetTail() { return Checked(m_tail)->data; }
    const TYPE& GetTail() const { return Checked(m_tail)->data; }

    TYPE RemoveHead() {
        Node* node = Checked(m_head);
        // The value is copied out before Unlink deletes the node that holds it.
        TYPE value = node->data;
        Unlink(node);
        return value;
    }
    TYPE RemoveTail() {
        Node* node = Checked(m_tail);
        TYPE value = node->data;
        Unlink(node);
        return value;
    }

    // On an empty list m_head is null, so InsertBefore falls back to m_head (still null) and Link
    // makes the new node both head and tail.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(ToPos(m_head), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(ToPos(m_tail), newElement); }
    // For CObList, passing another list pointer picks this overload as an exact match over adding
    // the pointer as a single element.
    template <class L, class = std::enable_if_t<std::is_base_of<CList, L>::value>>
    void AddHead(const L* pNewList) {
        // Copying from itself would never end: the loop would keep reaching the nodes it had just
        // added.
        if (!pNewList || pNewList == this)
            return;
        // Walks the source from its tail, prepending each element, so the source order is kept.
        // Example: [a,b] added to the head of [x] adds b, then a, giving [a,b,x].
        for (Node* n = pNewList->m_tail; n; n = n->prev)
            AddHead(n->data);
    }
    template <class L, class = std::enable_if_t<std::is_base_of<CList, L>::value>>
    void AddTail(const L* pNewList) {
        if (!pNewList || pNewList == this)
            return;
        // Appending in head-to-tail order keeps the source order at the end of this list.
        for (Node* n = pNewList->m_head; n; n = n->next)
            AddTail(n->data);
    }

    void RemoveAll() {
        // Unlink advances m_head each time, so the loop ends with the count at zero and the tail
        // null.
        while (m_head)
            Unlink(m_head);
    }

    POSITION GetHeadPosition() const { return ToPos(m_head); }
    POSITION GetTailPosition() const { return ToPos(m_tail); }
    TYPE& GetNext(POSITION& rPosition) {
        // Returns the element at rPosition and moves rPosition on. After the tail, rPosition
        // becomes NULL, which ends the usual while (pos) loop. A NULL position throws.
        Node* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->next);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const {
        Node* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->next);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition) {
        // Mirror of GetNext: after the head, rPosition becomes NULL.
        Node* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->prev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const {
        Node* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->prev);
        return node->data;
    }

    TYPE& GetAt(POSITION position) { return Checked(FromPos(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(FromPos(position))->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Checked(FromPos(pos))->data = newElement; }
    // Only this element's position becomes invalid; positions of other elements stay usable.
    void RemoveAt(POSITION position) { Unlink(Checked(FromPos(position))); }

    // A NULL position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        // A NULL position inserts before the head, which on an empty list is null too, giving a
        // one-node list.
        Node* before = FromPos(position);
        if (!before)
            before = m_head;
        return Link(before ? before->prev : nullptr, before, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        // A NULL position falls back to the tail, so this appends.
        Node* after = FromPos(position);
        if (!after)
            after = m_tail;
        return Link(after, after ? after->next : nullptr, newElement);
    }

    // Searches from the element after startAfter (from the head when NULL).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // startAfter must be a live position of this list. Elements are compared with TYPE's
        // operator==.
        Node* node = startAfter ? Checked(FromPos(startAfter))->next : m_head;
        for (; node; node = node->next) {
            if (node->data == searchValue)
                return ToPos(node);
        }
        return nullptr;
    }
    // NULL when nIndex is negative or not less than the count.
    POSITION FindIndex(INT_PTR nIndex) const {
        // Example: index 2 in [a,b,c] walks two links from the head and returns c's position;
        // index 3 returns NULL.
        if (nIndex < 0 || nIndex >= m_count)
            return nullptr;
        Node* node = m_head;
        while (nIndex-- > 0)
            node = node->next;
        return ToPos(node);
    }

private:
    static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
    static Node* FromPos(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    static Node* Checked(Node* node) {
        if (!node)
            throw std::out_of_range("list position is NULL or the list is empty");
        return node;
    }
    // Puts a new node between two neighbours (NULL: the list's end on that side).
    POSITION Link(Node* prev, Node* next, ARG_TYPE newElement) {
        Node* node = new Node{next, prev, TYPE(newElement)};
        if (prev)
            prev->next = node;
        else
            m_head = node;
        if (next)
            next->prev = node;
        else
            m_tail = node;
        ++m_count;
        return ToPos(node);
    }
    void Unlink(Node* node) {
        // The node must belong to this list. Head or tail is moved whenever the node is at that
        // end.
        if (node->prev)
            node->prev->next = node->next;
        else
            m_head = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            m_tail = node->prev;
        --m_count;
        delete node;
    }

    // m_count is kept in step by Link and Unlink, so GetCount is constant time and FindIndex can
    // reject out-of-range indexes early.
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class PLATFORM_API CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// Holds pointers it does not own; removing an element frees only the node.
class PLATFORM_API CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

class PLATFORM_API CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// A list of pointers of one type over CObList or CPtrList.
template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS {
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The stored pointer is converted to TYPE on the way out. Element access goes through the
    // base, so a NULL or empty case still throws.
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    TYPE GetNext(POSITION& rPosition) const {
        return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition));
    }
    TYPE GetPrev(POSITION& rPosition) const {
        return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition));
    }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    using BASE_CLASS::AddHead;
    using BASE_CLASS::AddTail;
    using BASE_CLASS::SetAt;
};

// ---------------------------------------------------------------------------------------------
// CArray
// ---------------------------------------------------------------------------------------------
template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // nGrowBy is ignored. A negative size empties the array, and growing value-initialises new
    // slots (zero for numeric and pointer types).
    void SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/ = -1) {
        m_data.resize(nNewSize < 0 ? 0 : static_cast<size_t>(nNewSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    // Index rejects negative values and vector::at rejects values at or past the size; both throw
    // std::out_of_range.
    const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
        // Example: with size 2, index 5 resizes to 6, leaves slots 2 to 4 default-valued and
        // stores the element in slot 5.
        if (nIndex < 0)
            throw std::out_of_range("negative array index");
        if (static_cast<size_t>(nIndex) >= m_data.size())
            m_data.resize(static_cast<size_t>(nIndex) + 1);
        m_data[static_cast<size_t>(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement) {
        m_data.push_back(TYPE(newElement));
        // The index of the element just added, which is the new size minus one.
        return GetUpperBound();
    }
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        // Inserting a vector's own range into itself is not allowed, because growth can invalidate
        // the source iterators; the copy keeps the source separate.
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        // Returns the old size, which is the index of the first appended element.
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this)
            m_data = src.m_data;
    }

    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    // Shares ElementAt's bounds checks, so indexing past the end throws rather than growing the
    // array.
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Inserting past the end grows the array first, as the framework does.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
        if (nIndex < 0 || nCount < 0)
            throw std::out_of_range("negative array index or count");
        // Example: size 3 with InsertAt(5, x, 2) pads to size 5, then inserts two copies at index
        // 5, giving size 7. A count of zero still pads.
        if (static_cast<size_t>(nIndex) > m_data.size())
            m_data.resize(static_cast<size_t>(nIndex));
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), TYPE(newElement));
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        // The whole range [nIndex, nIndex + nCount) must lie inside the array, otherwise nothing
        // is removed and the call throws.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
            throw std::out_of_range("array range out of bounds");
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

private:
    size_t Index(INT_PTR nIndex) const {
        if (nIndex < 0)
            throw std::out_of_range("negative array index");
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};

class PLATFORM_API CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};
class PLATFORM_API CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
};
class PLATFORM_API CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};
class PLATFORM_API CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
};
class PLATFORM_API CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
};
class PLATFORM_API CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};
class PLATFORM_API CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
};

template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) {
        // The base slot is reinterpreted as TYPE&, so assigning through the result writes directly
        // into the base array's storage.
        return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex));
    }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

// ---------------------------------------------------------------------------------------------
// CMap
// ---------------------------------------------------------------------------------------------
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
    // Entries form a doubly linked chain in first-insertion order, while m_index finds each node
    // by key. Both structures must always hold the same set of nodes.
    struct Node {
        Node* next;
        Node* prev;
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
        // When the key is absent, rValue is left unchanged and FALSE is returned.
        auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        rValue = it->second->value;
        return TRUE;
    }
    // The value for key, added with a default value when it is not there yet.
    VALUE& operator[](ARG_KEY key) {
        KEY k(key);
        auto it = m_index.find(k);
        if (it != m_index.end())
            return it->second->value;
        // A new key is linked at the tail, giving insertion-order iteration. Assigning to an
        // existing key keeps its original place.
        Node* node = new Node{nullptr, m_tail, k, VALUE()};
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        // k is moved only after the node has copied it.
        m_index.emplace(std::move(k), node);
        return node->value;
    }
    // Updates the value in place when the key exists, otherwise adds the key at the tail.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) {
        auto it = m_index.find(KEY(key));
        if (it == m_index.end())
            return FALSE;
        Node* node = it->second;
        // The index entry is erased first, then the node is spliced out of the chain and freed.
        m_index.erase(it);
        if (node->prev)
            node->prev->next = node->next;
        else
            m_head = node->next;
        if (node->next)
            node->next->prev = node->prev;
        else
            m_tail = node->prev;
        delete node;
        return TRUE;
    }
    void RemoveAll() {
        // The index holds only raw node pointers, so clearing it first and then freeing the chain
        // releases each node once.
        m_index.clear();
        while (m_head) {
            Node* next = m_head->next;
            delete m_head;
            m_head = next;
        }
        m_tail = nullptr;
    }

    POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_head); }
    // Copies key and value out and moves rNextPosition to the following entry, or NULL after the
    // last. Removing the key just returned does not disturb the position already taken.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
        Node* node = reinterpret_cast<Node*>(rNextPosition);
        if (!node)
            throw std::out_of_range("map position is NULL");
        rKey = node->key;
        rValue = node->value;
        rNextPosition = reinterpret_cast<POSITION>(node->next);
    }
    // A no-op: the unordered_map sizes its own buckets.
    void InitHashTable(UINT /*hashSize*/, BOOL /*bAllocNow*/ = TRUE) {}
    // Reports the current bucket count of the index, not a value set by InitHashTable.
    UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

private:
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    // KEY needs std::hash and operator== for this index to compile.
    std::unordered_map<KEY, Node*> m_index;
};

// Keys are case sensitive, as in the framework.
class PLATFORM_API CMapStringToString
    : public CMap<CString, const CString&, CString, const CString&> {
    // Matching is exact, so keys that differ only in case are separate entries.
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class PLATFORM_API CMapStringToPtr : public CMap<CString, const CString&, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class PLATFORM_API CMapStringToOb : public CMap<CString, const CString&, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class PLATFORM_API CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
// Keys are WORD values hashed as integers.
class PLATFORM_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class PLATFORM_API CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
class PLATFORM_API CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
