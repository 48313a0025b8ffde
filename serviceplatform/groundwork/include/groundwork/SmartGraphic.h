#pragma once
// Smart-pen recognition: a freehand stroke becomes a line, an ellipse, a triangle, a quadrilateral or
// an axis-parallel rectangle.
#include <cstdint>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

using POSITION = void*;

// A list of stroke points. The first operations are the object operations of the class library the
// recogniser was written against (class name, destructor, serialise, validity check, dump).
class IPointsList {
public:
    virtual const char* GetRuntimeClass() const = 0;
    virtual ~IPointsList() = default;
    // Storing appends the count and then each point as 8 bytes; loading replaces the list and answers
    // false (leaving the list as it was) when the bytes are short.
    virtual bool Serialize(std::vector<uint8_t>& archive, bool storing) = 0;
    virtual void AssertValid() const = 0;
    virtual void Dump() const = 0;
    virtual void Reserved(int, int) = 0;  // does nothing
    virtual void GetNext(POSITION& position, POINT& point) const = 0;
    virtual POSITION GetHeadPosition() const = 0;
    virtual int GetCount() const = 0;
    virtual void AddPoint(int x, int y) = 0;
    virtual RECT GetBound() const = 0;  // always the empty rectangle
    virtual void RemoveAll() = 0;
};

class WB_EXPORT CSmartGraphic {
public:
    enum ShapeType { kNone = 0, kLine = 1, kEllipse = 3, kPolygon = 4, kRectangle = 5 };

    static CSmartGraphic* GetSmartPenInst();
    static void DeleteSmartPenInst();

    // A new empty list; the caller frees it with delete.
    IPointsList* NewPointsList();
    void AddPointsList(IPointsList* list);
    void Recognise();
    int GetRecogniseShapeType() const { return type_; }
    // Writes the result's points (up to four), their count and the ellipse's angle in degrees.
    // 0 for a line whose turn points lie outside the stroke; 1 otherwise. Type 0 writes nothing.
    int GetShapePoint(POINT* points, int& count, float& angle, bool flag, RECT* rect) const;
    RECT GetBound() const { return bound_; }
    void RestoreRecognise();

    int Init() { return 0; }
    void Release() {}
    int GetRecPolyonCount() const { return 0; }
    int GetShapePointCount() const { return 0; }
    void GetRecPolyonData() const {}

    // Angle in degrees (0..180) between two directions; -1 when one has length 0.
    static double GetVectorsAngle(double x1, double y1, double x2, double y2);

private:
    CSmartGraphic() = default;
    void Analyse();
    void FindTurnPoints();
    bool TryEllipse();
    bool TryPolygon();
    void Calibrate();

    IPointsList* current_ = nullptr;  // the last list made; owned by whoever asked for it
    int type_ = kNone;
    int pointCount_ = 0;
    std::vector<POINT> points_;
    int extremes_[4] = {0, 0, 0, 0};  // leftmost, topmost, rightmost, bottommost
    std::vector<int> turns_;
    int cornerCount_ = 0;
    POINT corners_[4] = {};
    RECT bound_ = {0, 0, 0, 0};
    float angle_ = 0.0f;
};
