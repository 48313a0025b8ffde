/*
 * Builds trees of nodes that free what lies beneath them, and a float matrix kept in one block.
 * Adding a child sets its parent pointer before linking it into the list. The delete functions
 * unlink and destroy, while the break functions only unlink and leave the node alive. Destroying a
 * node deletes its children, whose destructors do the same further down.
 */
#include <numerant/Tree.h>

#include <algorithm>

GTree::GTree() : parent(nullptr) {}

GTree::GTree(const GTree& other) : children(other.children), parent(other.parent) {}

GTree& GTree::operator=(const GTree& other) {
    if (this != &other) {
        children = other.children;
        parent = other.parent;
    }
    return *this;
}

GTree::~GTree() {
    deleteChildren();
}

void GTree::addChild_back(GTree* child) {
    child->setParent(this);
    children.push_back(child);
}

void GTree::addChild_front(GTree* child) {
    child->setParent(this);
    children.push_front(child);
}

void GTree::insertChild(GTree* before, GTree* child) {
    child->setParent(this);
    // When before is not in the list, find returns end() and the child is appended.
    children.insert(std::find(children.begin(), children.end(), before), child);
}

void GTree::insertChild(int index, GTree* child) {
    child->setParent(this);
    if (index >= int(children.size())) {
        children.push_back(child);
        return;
    }
    auto position = children.begin();
    // Zero and negative indexes keep begin(), so -3 inserts at the front just as 0 does.
    if (index > 0) std::advance(position, index);
    children.insert(position, child);
}

GTree* GTree::findChild(GTree* node) const {
    return std::find(children.begin(), children.end(), node) != children.end() ? node : nullptr;
}

void GTree::deleteChild(GTree* node) {
    const auto position = std::find(children.begin(), children.end(), node);
    if (position == children.end()) return;
    children.erase(position);
    delete node;
}

void GTree::deleteChildren() {
    // Detach the list first so that a child's destructor never sees a half-emptied list.
    std::list<GTree*> owned;
    owned.swap(children);
    for (GTree* child : owned) delete child;
}

void GTree::breakParent(GTree* node) {
    const auto position = std::find(children.begin(), children.end(), node);
    if (position != children.end()) children.erase(position);
}

void GTree::breakChildren() {
    children.clear();
}

GDynamicMatrix::GDynamicMatrix(int iRows, int iCols)
    : rows(0), columns(0), count(0), data(nullptr), rowTable(nullptr) {
    SetSize(iRows, iCols);
}

GDynamicMatrix::~GDynamicMatrix() {
    Release();
}

void GDynamicMatrix::Release() {
    delete[] data;
    delete[] rowTable;
    rows = columns = count = 0;
    data = nullptr;
    rowTable = nullptr;
}

void GDynamicMatrix::SetSize(int iRows, int iCols) {
    Release();
    // A non-positive size leaves the matrix as Release left it: zero counts and null pointers.
    if (iRows <= 0 || iCols <= 0) return;
    rows = iRows;
    columns = iCols;
    count = iRows * iCols;
    data = new float[count]();
    rowTable = new float*[rows];
    // Rows share the one block: with 3 columns, row 1 starts at data + 3.
    for (int r = 0; r < rows; ++r) rowTable[r] = data + r * columns;
}
