#pragma once
// Gesture conversion: the positions of up to four simultaneous inputs (each with an input id) become
// pan, zoom and turn steps, each raised on EVENT_HOST_REQUEST with wParam 21 and a new tagGESTUREINFO
// that the receiver frees. The board engine feeds every point and tells when an input lifts; the
// focus manager it passes is only the key that groups inputs into one gesture.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "interfaces/IKernelService.h"
#include "interfaces/WidgetryRecords.h"
#include "oscore/Export.h"
#include "osui/Types.h"

class ICmdGestureConvert : public IKernelService {
protected:
    ~ICmdGestureConvert() = default;
};

class WB_EXPORT CCmdGestureConvert final : public ICmdGestureConvert {
public:
    // The one recogniser of the process, made on first use.
    static CCmdGestureConvert* Instance();

    LONG Init() override;     // 0
    void Release() override;  // destroys the recogniser; the next use makes a new one

    void HandlePoint(IFocusMgr* key, int32_t inputId, POINT point);
    void RemoveInput(int32_t inputId);

    // Thresholds from the primary screen when the recogniser was made: width / 300, height / 300.
    static int32_t ThresholdX();
    static int32_t ThresholdY();
    // The direction from one point to another (y down), as degrees and minutes packed into one number.
    static float DirectionAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    size_t GestureCount() const { return gestures_.size(); }

private:
    struct Point {
        int32_t id, x, y, time;
    };
    struct HistoryEntry {
        int32_t id, x, y, time;
        float vx = 0, vy = 0, acceleration = 0, acceleration2 = 0;
    };
    struct Frame {
        float distance, angle;
        int32_t midX, midY, time;
    };
    struct PanReference {
        int32_t time = 0, x = 0, y = 0, id = 0;
    };
    struct Gesture {
        float step[7] = {0, 0, 1, 1, 0, 0, 0};
        std::map<int32_t, std::vector<Point>> tracks;
        std::map<int32_t, std::vector<HistoryEntry>> histories;
        PanReference pan;
        std::vector<Frame> frames;
    };

    CCmdGestureConvert();
    ~CCmdGestureConvert() = default;
    friend struct GestureOwner;

    bool AddPoint(Gesture& g, const Point& p);
    bool Moved(const Gesture& g) const;
    void Record(Gesture& g);
    static void Smooth(Gesture& g);
    bool PanStep(Gesture& g) const;
    bool MultiStep(Gesture& g) const;
    static void Raise(IFocusMgr* key, const Gesture& g);

    std::map<IFocusMgr*, Gesture> gestures_;
};

extern "C" {
// Adds a point of an input (screen pixels) to its gesture and raises the step it completes, if any.
WB_EXPORT void ConvertGestureByPointInfo(IFocusMgr* key, int32_t inputId, POINT point);
// Ends the whole gesture that holds this input.
WB_EXPORT void RemoveInputID(int32_t inputId);
}
