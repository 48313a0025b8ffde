#include "SlotTable.h"
#include "interfaces/MediaPlayer.h"

TEST(MediaSlots, MediaPlayer) {
    ExpectSlots({WB_SLOT(IMediaPlayer, Init, 0), WB_SLOT(IMediaPlayer, Release, 1),
                 WB_SLOT(IMediaPlayer, Open, 2), WB_SLOT(IMediaPlayer, IsOpen, 3),
                 WB_SLOT(IMediaPlayer, Stop, 4), WB_SLOT(IMediaPlayer, Play, 5),
                 WB_SLOT(IMediaPlayer, Pause, 6), WB_SLOT(IMediaPlayer, GetBarHeight, 7),
                 WB_SLOT(IMediaPlayer, GetFrameBitmap, 8), WB_SLOT(IMediaPlayer, SaveFrame, 9),
                 WB_SLOT(IMediaPlayer, DrawFrame, 10), WB_SLOT(IMediaPlayer, GetVideoSize, 11),
                 WB_SLOT(IMediaPlayer, SetWindowPos, 12), WB_SLOT(IMediaPlayer, Show, 13),
                 WB_SLOT(IMediaPlayer, IsAvailable, 14), WB_SLOT(IMediaPlayer, GetRect, 15),
                 WB_SLOT(IMediaPlayer, IsVisible, 16), WB_SLOT(IMediaPlayer, GetDuration, 17),
                 WB_SLOT(IMediaPlayer, IsPlaying, 18)});
}

TEST(MediaSlots, CallBack) {
    ExpectSlots({WB_SLOT(ICallBack, OnCallBack, 0)});
}
