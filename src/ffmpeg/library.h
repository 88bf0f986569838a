/*
 * Declares a table of FFmpeg functions that is built at run time from one macro list. The list is
 * expanded twice: in Library with QUILLMAR_LIBRARY_MEMBER to make the members, and in the loader
 * with QUILLMAR_LIBRARY_FIND to fill them, so the two cannot drift apart. Callers go through
 * library(), which hands out a reference to one constant table that stays valid until static
 * objects are destroyed at exit. The FFmpeg headers are still needed at build time, for the types,
 * the function declarations and the major version numbers from which the loader forms each soname.
 * They are wrapped in extern "C" because they are C headers without such a guard of their own.
 */
#pragma once
// FFmpeg, loaded when the first file is decoded or measured rather than at
// start: its libraries bring some sixty more shared objects with them, which
// would otherwise be loaded before the first window.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include "framework/shared_library.h"

namespace quillmar::ffmpeg {

// The functions the program calls, each with its library.
#define QUILLMAR_FFMPEG_FUNCTIONS(X)                                                                          \
  X(avutil, av_channel_layout_compare)                                                                       \
  X(avutil, av_channel_layout_copy)                                                                          \
  X(avutil, av_channel_layout_uninit)                                                                        \
  X(avutil, av_dict_free)                                                                                    \
  X(avutil, av_dict_set)                                                                                     \
  X(avutil, av_frame_alloc)                                                                                  \
  X(avutil, av_frame_free)                                                                                   \
  X(avutil, av_frame_unref)                                                                                  \
  X(avutil, av_free)                                                                                         \
  X(avutil, av_freep)                                                                                        \
  X(avutil, av_log_set_level)                                                                                \
  X(avutil, av_malloc)                                                                                       \
  X(avutil, av_rescale_q)                                                                                    \
  X(avutil, av_rescale_q_rnd)                                                                                \
  X(avutil, av_strerror)                                                                                     \
  X(avcodec, av_packet_alloc)                                                                                \
  X(avcodec, av_packet_free)                                                                                 \
  X(avcodec, av_packet_unref)                                                                                \
  X(avcodec, avcodec_alloc_context3)                                                                         \
  X(avcodec, avcodec_find_decoder)                                                                           \
  X(avcodec, avcodec_free_context)                                                                           \
  X(avcodec, avcodec_open2)                                                                                  \
  X(avcodec, avcodec_parameters_to_context)                                                                  \
  X(avcodec, avcodec_receive_frame)                                                                          \
  X(avcodec, avcodec_send_packet)                                                                            \
  X(avformat, av_read_frame)                                                                                 \
  X(avformat, avformat_alloc_context)                                                                        \
  X(avformat, avformat_close_input)                                                                          \
  X(avformat, avformat_find_stream_info)                                                                     \
  X(avformat, avformat_open_input)                                                                           \
  X(avformat, avio_alloc_context)                                                                            \
  X(avformat, avio_context_free)                                                                             \
  X(swresample, swr_alloc_set_opts2)                                                                         \
  X(swresample, swr_convert)                                                                                 \
  X(swresample, swr_free)                                                                                    \
  X(swresample, swr_init)

// Each X(library, function) row becomes one member here and one lookup in load(), so a further
// function needs just one new row: X(avutil, av_free) is handed to both macros as the pair avutil,
// av_free. The first argument must match one of the local handles in load(), which are avutil,
// avcodec, avformat and swresample; a row for another library also needs its own open() there. The
// table is published only after load() returns, so callers cannot see it half filled: when one
// function is missing, the exception leaves the static uninitialised and the following call starts
// over with a fresh table.
struct Library {
  QUILLMAR_FFMPEG_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// The loaded libraries' functions, loading them on the first call (once, from
// any thread). Throws CommandError "unsupported: " with the loader's text when
// a library or one of its functions cannot be found.
const Library& library();

}  // namespace quillmar::ffmpeg
