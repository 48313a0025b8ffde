#include <gtest/gtest.h>

#include "interfaces/IXml.h"
#include "wbtesting/Slots.h"

using wbtesting::VirtualSlot;

TEST(XmlSlots, XmlFile) {
    EXPECT_EQ(VirtualSlot(&IXmlFile::Init), 0);
    EXPECT_EQ(VirtualSlot(&IXmlFile::Release), 1);
    const struct {
        int got;
        int slot;
        const char* name;
    } slots[] = {
        {VirtualSlot(&IXmlFile::Create), 2, "Create"},
        {VirtualSlot(&IXmlFile::Save), 3, "Save"},
        {VirtualSlot(&IXmlFile::Close), 4, "Close"},
        {VirtualSlot(&IXmlFile::Open), 5, "Open"},
        {VirtualSlot(&IXmlFile::LoadXml), 6, "LoadXml"},
        {VirtualSlot(&IXmlFile::Reload), 7, "Reload"},
        {VirtualSlot(&IXmlFile::CopyTo), 8, "CopyTo"},
        {VirtualSlot(&IXmlFile::CreateStream), 9, "CreateStream"},
        {VirtualSlot(&IXmlFile::GetXml), 10, "GetXml"},
        {VirtualSlot(&IXmlFile::GetNextSibling), 11, "GetNextSibling"},
        {VirtualSlot(&IXmlFile::FindNextSiblingByAttr), 12, "FindNextSiblingByAttr"},
        {VirtualSlot(&IXmlFile::FindNextSiblingByAttrs), 13, "FindNextSiblingByAttrs"},
        {VirtualSlot(&IXmlFile::FindChildByAttrLong), 14, "FindChildByAttrLong"},
        {VirtualSlot(&IXmlFile::FindChildByAttr), 15, "FindChildByAttr"},
        {VirtualSlot(&IXmlFile::FindChildByAttrs), 16, "FindChildByAttrs"},
        {VirtualSlot(&IXmlFile::GetFilePath), 17, "GetFilePath"},
        {VirtualSlot(&IXmlFile::HasAttribute), 18, "HasAttribute"},
        {VirtualSlot(&IXmlFile::GetFirstChild), 19, "GetFirstChild"},
        {VirtualSlot(&IXmlFile::FindChildByAttrSkipText), 20, "FindChildByAttrSkipText"},
        {VirtualSlot(&IXmlFile::IsOpen), 21, "IsOpen"},
        {VirtualSlot(&IXmlFile::GetAttributeCount), 22, "GetAttributeCount"},
        {VirtualSlot(&IXmlFile::GetAttributeName), 23, "GetAttributeName"},
        {VirtualSlot(&IXmlFile::IsTextNode), 24, "IsTextNode"},
        {VirtualSlot(&IXmlFile::HasText), 25, "HasText"},
        {VirtualSlot(&IXmlFile::RemoveAllChildren), 26, "RemoveAllChildren"},
        {VirtualSlot(&IXmlFile::RemoveChildByPath), 27, "RemoveChildByPath"},
        {VirtualSlot(&IXmlFile::AddChild), 28, "AddChild"},
        {VirtualSlot(&IXmlFile::RemoveNode), 29, "RemoveNode"},
        {VirtualSlot(&IXmlFile::GetLastChild), 30, "GetLastChild"},
        {VirtualSlot(&IXmlFile::SetTextLong), 31, "SetTextLong"},
        {VirtualSlot(&IXmlFile::SetText), 32, "SetText"},
        {VirtualSlot(&IXmlFile::RemoveText), 33, "RemoveText"},
        {VirtualSlot(&IXmlFile::RemoveAttribute), 34, "RemoveAttribute"},
        {VirtualSlot(&IXmlFile::AddAttribute), 35, "AddAttribute"},
        {VirtualSlot(&IXmlFile::SetAttributeFloat), 36, "SetAttributeFloat"},
        {VirtualSlot(&IXmlFile::SetAttributeInt), 37, "SetAttributeInt"},
        {VirtualSlot(&IXmlFile::SetAttributeLong), 38, "SetAttributeLong"},
        {VirtualSlot(&IXmlFile::SetAttribute), 39, "SetAttribute"},
        {VirtualSlot(&IXmlFile::GetAttributeFloat), 40, "GetAttributeFloat"},
        {VirtualSlot(&IXmlFile::GetAttributeInt), 41, "GetAttributeInt"},
        {VirtualSlot(&IXmlFile::GetAttributeLong), 42, "GetAttributeLong"},
        {VirtualSlot(&IXmlFile::GetAttributeString), 43, "GetAttributeString"},
        {VirtualSlot(&IXmlFile::GetAttribute), 44, "GetAttribute"},
        {VirtualSlot(&IXmlFile::GetPrevSibling), 45, "GetPrevSibling"},
        {VirtualSlot(&IXmlFile::GetParent), 46, "GetParent"},
        {VirtualSlot(&IXmlFile::GetChildCount), 47, "GetChildCount"},
        {VirtualSlot(&IXmlFile::ReleaseNode), 48, "ReleaseNode"},
        {VirtualSlot(&IXmlFile::GetTextLong), 49, "GetTextLong"},
        {VirtualSlot(&IXmlFile::GetTextString), 50, "GetTextString"},
        {VirtualSlot(&IXmlFile::GetText), 51, "GetText"},
        {VirtualSlot(&IXmlFile::GetChildTextLong), 52, "GetChildTextLong"},
        {VirtualSlot(&IXmlFile::GetChildText), 53, "GetChildText"},
        {VirtualSlot(&IXmlFile::SelectNode), 54, "SelectNode"},
        {VirtualSlot(&IXmlFile::HasChildElement), 55, "HasChildElement"},
        {VirtualSlot(&IXmlFile::IsRoot), 56, "IsRoot"},
        {VirtualSlot(&IXmlFile::GetRoot), 57, "GetRoot"},
        {VirtualSlot(&IXmlFile::GetNodeName), 58, "GetNodeName"},
    };
    for (const auto& s : slots) EXPECT_EQ(s.got, s.slot) << s.name;
}

TEST(XmlSlots, XmlStream) {
    EXPECT_EQ(VirtualSlot(&IXmlStream::Init), 0);
    EXPECT_EQ(VirtualSlot(&IXmlStream::Release), 1);
    const struct {
        int got;
        int slot;
        const char* name;
    } slots[] = {
        {VirtualSlot(&IXmlStream::GetXml), 2, "GetXml"},
        {VirtualSlot(&IXmlStream::GetNextSibling), 3, "GetNextSibling"},
        {VirtualSlot(&IXmlStream::FindNextSiblingByAttr), 4, "FindNextSiblingByAttr"},
        {VirtualSlot(&IXmlStream::FindNextSiblingByAttrs), 5, "FindNextSiblingByAttrs"},
        {VirtualSlot(&IXmlStream::FindChildByAttrLong), 6, "FindChildByAttrLong"},
        {VirtualSlot(&IXmlStream::FindChildByAttr), 7, "FindChildByAttr"},
        {VirtualSlot(&IXmlStream::FindChildByAttrs), 8, "FindChildByAttrs"},
        {VirtualSlot(&IXmlStream::HasAttribute), 9, "HasAttribute"},
        {VirtualSlot(&IXmlStream::GetFirstChild), 10, "GetFirstChild"},
        {VirtualSlot(&IXmlStream::FindChildByAttrSkipText), 11, "FindChildByAttrSkipText"},
        {VirtualSlot(&IXmlStream::GetAttributeCount), 12, "GetAttributeCount"},
        {VirtualSlot(&IXmlStream::GetAttributeName), 13, "GetAttributeName"},
        {VirtualSlot(&IXmlStream::IsTextNode), 14, "IsTextNode"},
        {VirtualSlot(&IXmlStream::HasText), 15, "HasText"},
        {VirtualSlot(&IXmlStream::RemoveAllChildren), 16, "RemoveAllChildren"},
        {VirtualSlot(&IXmlStream::RemoveChildByPath), 17, "RemoveChildByPath"},
        {VirtualSlot(&IXmlStream::AddChild), 18, "AddChild"},
        {VirtualSlot(&IXmlStream::RemoveNode), 19, "RemoveNode"},
        {VirtualSlot(&IXmlStream::GetLastChild), 20, "GetLastChild"},
        {VirtualSlot(&IXmlStream::SetTextLong), 21, "SetTextLong"},
        {VirtualSlot(&IXmlStream::SetText), 22, "SetText"},
        {VirtualSlot(&IXmlStream::RemoveText), 23, "RemoveText"},
        {VirtualSlot(&IXmlStream::RemoveAttribute), 24, "RemoveAttribute"},
        {VirtualSlot(&IXmlStream::AddAttribute), 25, "AddAttribute"},
        {VirtualSlot(&IXmlStream::SetAttributeFloat), 26, "SetAttributeFloat"},
        {VirtualSlot(&IXmlStream::SetAttributeInt), 27, "SetAttributeInt"},
        {VirtualSlot(&IXmlStream::SetAttributeLong), 28, "SetAttributeLong"},
        {VirtualSlot(&IXmlStream::SetAttribute), 29, "SetAttribute"},
        {VirtualSlot(&IXmlStream::GetAttributeFloat), 30, "GetAttributeFloat"},
        {VirtualSlot(&IXmlStream::GetAttributeLong), 31, "GetAttributeLong"},
        {VirtualSlot(&IXmlStream::GetAttributeBstr), 32, "GetAttributeBstr"},
        {VirtualSlot(&IXmlStream::GetAttribute), 33, "GetAttribute"},
        {VirtualSlot(&IXmlStream::GetPrevSibling), 34, "GetPrevSibling"},
        {VirtualSlot(&IXmlStream::GetParent), 35, "GetParent"},
        {VirtualSlot(&IXmlStream::GetChildCount), 36, "GetChildCount"},
        {VirtualSlot(&IXmlStream::ReleaseNode), 37, "ReleaseNode"},
        {VirtualSlot(&IXmlStream::GetTextLong), 38, "GetTextLong"},
        {VirtualSlot(&IXmlStream::GetTextString), 39, "GetTextString"},
        {VirtualSlot(&IXmlStream::GetText), 40, "GetText"},
        {VirtualSlot(&IXmlStream::GetChildTextLong), 41, "GetChildTextLong"},
        {VirtualSlot(&IXmlStream::GetChildText), 42, "GetChildText"},
        {VirtualSlot(&IXmlStream::SelectNode), 43, "SelectNode"},
        {VirtualSlot(&IXmlStream::HasChildElement), 44, "HasChildElement"},
        {VirtualSlot(&IXmlStream::IsRoot), 45, "IsRoot"},
        {VirtualSlot(&IXmlStream::Create), 46, "Create"},
        {VirtualSlot(&IXmlStream::LoadXml), 47, "LoadXml"},
        {VirtualSlot(&IXmlStream::GetRoot), 48, "GetRoot"},
        {VirtualSlot(&IXmlStream::GetNodeName), 49, "GetNodeName"},
    };
    for (const auto& s : slots) EXPECT_EQ(s.got, s.slot) << s.name;
}
