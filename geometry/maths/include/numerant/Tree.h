#pragma once
// An n-ary tree node that owns its children, and a run-time sized float matrix with a row table.

#include <oscore/Export.h>

#include <list>

class WB_EXPORT GTree {
public:
    GTree();
    // Copies share the children with the source; detach them (breakChildren) from all but one owner.
    GTree(const GTree& other);
    GTree& operator=(const GTree& other);
    virtual ~GTree();

    GTree* getParent() const { return parent; }
    void setParent(GTree* node) { parent = node; }
    std::list<GTree*>& getChildren() { return children; }

    void addChild_back(GTree* child);
    void addChild_front(GTree* child);
    void insertChild(GTree* before, GTree* child);
    void insertChild(int index, GTree* child);
    GTree* findChild(GTree* node) const;
    void deleteChild(GTree* node);
    void deleteChildren();
    void breakParent(GTree* node);
    void breakChildren();

protected:
    std::list<GTree*> children;
    GTree* parent;
};

class WB_EXPORT GDynamicMatrix {
public:
    GDynamicMatrix(int iRows, int iCols);
    GDynamicMatrix(const GDynamicMatrix&) = delete;
    GDynamicMatrix& operator=(const GDynamicMatrix&) = delete;
    ~GDynamicMatrix();

    void SetSize(int iRows, int iCols);
    float* operator[](int iRow) { return rowTable[iRow]; }
    const float* operator[](int iRow) const { return rowTable[iRow]; }
    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    int GetQuantity() const { return count; }
    const float* GetData() const { return data; }

private:
    void Release();

    int rows;
    int columns;
    int count;
    float* data;
    float** rowTable;
};
