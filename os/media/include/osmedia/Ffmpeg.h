#pragma once
// FFmpeg's calls, through its libraries loaded at the first use instead of at the start of the
// program: libavcodec and libavformat bring some eighty libraries of their own (codecs, network and
// subtitle libraries) that a board which never opens a film or a sound should not map or relocate.
// osmedia calls FFmpeg only through this table; so does the camera stand-in, which reads its devices
// through FFmpeg itself. Code that includes this header needs FFmpeg's headers, not its libraries.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/cpu.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "oscore/Export.h"

// Every FFmpeg function called, by name: each is looked up in the five libraries once they are loaded.
// clang-format off
#define OSMEDIA_FFMPEG_CALLS(X)                                                                             \
    X(av_channel_layout_copy) X(av_channel_layout_default) X(av_cpu_count) X(av_dict_free) X(av_dict_set)   \
    X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_make_writable) X(av_frame_move_ref) \
    X(av_frame_unref) X(av_log_set_level) X(av_opt_set_int) X(av_rescale) X(av_rescale_q)                   \
    X(swr_alloc_set_opts2) X(swr_convert) X(swr_free) X(swr_init)                                           \
    X(sws_alloc_context) X(sws_init_context) X(sws_scale) X(sws_freeContext)  \
    X(sws_getContext) X(sws_getCachedContext)                              \
    X(av_packet_alloc) X(av_packet_free) X(av_packet_move_ref) X(av_packet_rescale_ts) X(av_packet_unref)   \
    X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_find_encoder) X(avcodec_flush_buffers)      \
    X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_from_context)                            \
    X(avcodec_parameters_to_context) X(avcodec_receive_frame) X(avcodec_receive_packet)                     \
    X(avcodec_send_frame) X(avcodec_send_packet)                                                            \
    X(av_find_best_stream) X(av_find_input_format) X(av_interleaved_write_frame) X(av_read_frame)           \
    X(av_seek_frame) X(av_write_trailer) X(avformat_alloc_context) X(avformat_alloc_output_context2)        \
    X(avformat_close_input) X(avformat_find_stream_info) X(avformat_free_context) X(avformat_new_stream)    \
    X(avformat_open_input) X(avformat_write_header) X(avio_closep) X(avio_open)
// clang-format on

namespace osmedia {

struct FfmpegCalls {
#define OSMEDIA_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    OSMEDIA_FFMPEG_CALLS(OSMEDIA_FFMPEG_MEMBER)
#undef OSMEDIA_FFMPEG_MEMBER
};

// Loads FFmpeg's libraries the first time (later calls answer at once); null when they cannot be
// loaded or lack a call (said once on standard error). Every way into FFmpeg asks this first.
WB_EXPORT const FfmpegCalls* LoadFfmpeg();
// The calls, once LoadFfmpeg() has answered non-null.
inline const FfmpegCalls& FFmpeg() {
    return *LoadFfmpeg();
}

}  // namespace osmedia
