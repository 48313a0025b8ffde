// Tree node ownership and ordering; the dynamic float matrix layout.

#include <numerant/Tree.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts destructions so that ownership can be observed.
struct CountedNode : GTree {
    explicit CountedNode(int* destroyed) : destroyed(destroyed) {}
    ~CountedNode() override { ++*destroyed; }
    int* destroyed;
};

std::vector<GTree*> order(GTree& node) {
    return {node.getChildren().begin(), node.getChildren().end()};
}

}  // namespace

TEST(Tree, AddAndInsertOrder) {
    GTree root;
    GTree *a = new GTree, *b = new GTree, *c = new GTree;
    root.addChild_back(a);
    root.addChild_front(b);
    root.insertChild(a, c);
    EXPECT_EQ(order(root), (std::vector<GTree*>{b, c, a}));
    for (GTree* child : order(root)) EXPECT_EQ(child->getParent(), &root);
    GTree* missing = new GTree;
    GTree* appended = new GTree;
    root.insertChild(missing, appended);  // 'before' not a child: appended
    EXPECT_EQ(order(root).back(), appended);
    delete missing;
}

TEST(Tree, InsertByIndex) {
    struct Case {
        int index;
        int position;  // where the new child ends up in a list of two
    };
    for (const Case& c : {Case{1, 1}, Case{5, 2}, Case{-1, 0}, Case{0, 0}, Case{2, 2}}) {
        GTree root;
        root.addChild_back(new GTree);
        root.addChild_back(new GTree);
        GTree* child = new GTree;
        root.insertChild(c.index, child);
        EXPECT_EQ(order(root)[c.position], child) << "index " << c.index;
    }
}

TEST(Tree, OwnershipDeleteBreakFind) {
    int destroyed = 0;
    {
        GTree root;
        CountedNode* a = new CountedNode(&destroyed);
        CountedNode* b = new CountedNode(&destroyed);
        a->addChild_back(new CountedNode(&destroyed));
        root.addChild_back(a);
        root.addChild_back(b);
        EXPECT_EQ(root.findChild(a), a);
        EXPECT_EQ(root.findChild(a->getChildren().front()), nullptr);

        GTree stranger;
        root.deleteChild(&stranger);
        EXPECT_EQ(root.getChildren().size(), 2u);

        root.breakParent(b);
        EXPECT_EQ(root.getChildren().size(), 1u);
        EXPECT_EQ(b->getParent(), &root);  // unchanged by breakParent
        GTree other;
        other.addChild_back(b);
        EXPECT_EQ(b->getParent(), &other);
        other.breakChildren();
        delete b;
        EXPECT_EQ(destroyed, 1);

        root.deleteChild(a);  // deletes a and its subtree
        EXPECT_EQ(destroyed, 3);
        EXPECT_TRUE(root.getChildren().empty());
        root.addChild_back(new CountedNode(&destroyed));
    }
    EXPECT_EQ(destroyed, 4);  // the root's destructor deleted the last child
}

TEST(Tree, CopySharesChildren) {
    GTree root;
    GTree* child = new GTree;
    root.addChild_back(child);
    GTree copy(root);
    EXPECT_EQ(copy.getChildren().front(), child);
    GTree& same = copy;
    copy = same;  // assigning a tree to itself keeps its children
    EXPECT_EQ(copy.getChildren().size(), 1u);
    copy.breakChildren();  // only the source tree owns the child now
}

TEST(DynamicMatrix, SizeAndRows) {
    GDynamicMatrix m(2, 3);
    EXPECT_EQ(m.GetRows(), 2);
    EXPECT_EQ(m.GetColumns(), 3);
    EXPECT_EQ(m.GetQuantity(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.GetData()[i], 0.0f);
    EXPECT_EQ(m[1], m.GetData() + 3);
    m[1][2] = 7.0f;
    EXPECT_EQ(m.GetData()[5], 7.0f);
    m.SetSize(0, 4);
    EXPECT_EQ(m.GetRows(), 0);
    EXPECT_EQ(m.GetColumns(), 0);
    EXPECT_EQ(m.GetQuantity(), 0);
    EXPECT_EQ(m.GetData(), nullptr);
}
