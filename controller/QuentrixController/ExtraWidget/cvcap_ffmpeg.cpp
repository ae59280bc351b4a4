/*
 * Encodes a run of QImage frames into one video file through FFmpeg. open() guesses the container,
 * opens the encoder, prepares the pictures and writes the file header. writeFrame() then converts
 * an image to the encoder's pixel format, stamps it and writes whatever packets the encoder has
 * ready. close() drains the encoder, writes the trailer and frees the FFmpeg objects. Between
 * calls, formatContext doubles as the open flag: it is set by a successful open() and null again
 * after close() or a failed open().
 */
#include "cvcap_ffmpeg.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

const char *const WRITER_SOURCE = "controller/QuentrixController/ExtraWidget/cvcap_ffmpeg.cpp";

void reportError(int code, const char *text, int line) {
  std::fprintf(stderr, "error:%d %s (%s:%d)\n", code, text, WRITER_SOURCE, line);
}

// A macro rather than a function, so that __LINE__ gives the line of the failing check and not one
// line inside reportError().
#define CV_WRITER_ERROR(code, text) reportError((code), (text), __LINE__)

// AVERROR negates an errno value, so these comparisons match the negative results FFmpeg returns.
const char *openFailureReason(int result) {
  if (result == AVERROR(EINVAL))
    return "Invalid data in header";
  if (result == AVERROR(ENOMEM))
    return "Memory allocation error";
  if (result == AVERROR(EIO))
    return "I/O error occurred";
  if (result == AVERROR(EILSEQ))
    return "Unknown format";
  if (result == AVERROR(EDOM))
    return "Incorrect filename syntax";
  return "Unspecified error";
}

// The codec that FFmpeg's RIFF/BMP video tag table gives the FOURCC.
AVCodecID codecIdForFourcc(int fourcc) {
  // The lookup walks a list of tables up to the null entry, which therefore has to stay last. A
  // FOURCC found in no table gives AV_CODEC_ID_NONE.
  const AVCodecTag *const tags[] = {avformat_get_riff_video_tags(), nullptr};
  return av_codec_get_id(tags, static_cast<unsigned int>(fourcc));
}

} // namespace

int cvRound(double value) {
  // The default floating-point rounding mode rounds ties to even.
  return static_cast<int>(std::lrint(value));
}

// Virtual, so that deleting through a base pointer, as cvReleaseVideoWriter() does, runs the
// derived destructor that finishes the file.
CvVideoWriter::~CvVideoWriter() {}

bool CvVideoWriter::writeFrame(const QImage &) {
  return false;
}

CvVideoWriter_FFMPEG::CvVideoWriter_FFMPEG() {
  init();
}

CvVideoWriter_FFMPEG::~CvVideoWriter_FFMPEG() {
  close();
}

// Forgets the pointers without freeing them. It is meant for a writer that holds nothing: a new
// one, or one whose objects release() has just freed.
void CvVideoWriter_FFMPEG::init() {
  outputFormat = nullptr;
  formatContext = nullptr;
  codecContext = nullptr;
  picture = nullptr;
  inputPicture = nullptr;
  videoStream = nullptr;
  inputPixelFormat = 0;
  scaler = nullptr;
  packet = nullptr;
  nextPts = 0;
}

// Frees whatever has been allocated so far, so it also serves an open() that failed half way. It
// writes no trailer; a file to be finished goes through close(). Ending with init() makes a second
// call harmless.
void CvVideoWriter_FFMPEG::release() {
  if (scaler)
    sws_freeContext(scaler);
  // The picture either owns its buffer or points at a caller's image bits,
  // which av_frame_free leaves alone.
  av_frame_free(&picture);
  av_frame_free(&inputPicture);
  avcodec_free_context(&codecContext);
  av_packet_free(&packet);
  if (formatContext) {
    if (formatContext->pb && !(formatContext->oformat->flags & AVFMT_NOFILE))
      avio_closep(&formatContext->pb);
    // Frees the streams too.
    avformat_free_context(formatContext);
  }
  init();
}

namespace {
// The pixel format a codec is fed, and its bit rate per pixel.
AVPixelFormat codecPixelFormat(AVCodecID codecId, int inputPixelFormat, int &bitrateFactor) {
  // Bits per pixel and second: 64 gives a 640 x 480 video 64 * 640 * 480 = 19,660,800 bits per
  // second. The JPEG codecs below get twice that.
  bitrateFactor = 64;
  switch (codecId) {
  case AV_CODEC_ID_MJPEG:
  case AV_CODEC_ID_LJPEG:
    bitrateFactor = 128;
    return AV_PIX_FMT_YUVJ420P;
  case AV_CODEC_ID_JPEGLS:
    // The one case where the encoder is fed the input format itself, which lets frames skip the
    // conversion in writeFrame().
    return static_cast<AVPixelFormat>(inputPixelFormat);
  case AV_CODEC_ID_HUFFYUV:
    return AV_PIX_FMT_YUV422P;
  default:
    return AV_PIX_FMT_YUV420P;
  }
}

// The time base of a frame rate: the smallest power-of-ten base over which
// the rate is exact to 1/1000, or the nearest rate the codec supports.
AVRational timeBase(const AVCodec *codec, double fps) {
  // For 25 fps the first try, 25/1, is already exact and the time base is 1/25. For 29.97 the
  // tries are 30/1, 300/10 and 2997/100; the last one fits, giving 100/2997. The limit on the base
  // ends the loop for a rate that never fits.
  int frameRate = cvRound(fps);
  int frameRateBase = 1;
  while (std::fabs(static_cast<double>(frameRate) / frameRateBase - fps) > 0.001 &&
         frameRateBase < 1000000) {
    frameRateBase *= 10;
    frameRate = cvRound(fps * frameRateBase);
  }
  // A time base is the duration of one frame, hence the inverse of the rate: the base is the
  // numerator and the rate the denominator.
  AVRational base = {frameRateBase, frameRate};
  // Some codecs encode only listed rates. If the nearest one to 2997/100 is 30000/1001, the time
  // base becomes 1001/30000, again inverted.
  if (codec->supported_framerates) {
    AVRational requested = {frameRate, frameRateBase};
    int index = av_find_nearest_q_idx(requested, codec->supported_framerates);
    base.den = codec->supported_framerates[index].num;
    base.num = codec->supported_framerates[index].den;
  }
  return base;
}
} // namespace

bool CvVideoWriter_FFMPEG::openContainer(const char *filename) {
  outputFormat = av_guess_format(nullptr, filename, nullptr);
  if (!outputFormat) {
    CV_WRITER_ERROR(-210, "FFMPEG does not recognize the given file extension");
    return false;
  }
  formatContext = avformat_alloc_context();
  if (!formatContext) {
    CV_WRITER_ERROR(-4, "Could not allocate the output context");
    return false;
  }
  // release() reads the flags through oformat when a file is open, so it is set before any file
  // can be.
  formatContext->oformat = outputFormat;
  formatContext->url = av_strdup(filename);
  // AV_TIME_BASE counts microseconds, so this is 700,000, or 0.7 seconds.
  formatContext->max_delay = static_cast<int>(0.7 * AV_TIME_BASE);
  return true;
}

bool CvVideoWriter_FFMPEG::openEncoder(const char *filename, int fourcc, double fps,
                                       CvSize frameSize) {
  AVCodecID fourccCodec = codecIdForFourcc(fourcc);
  // An unknown FOURCC is reported but does not stop the opening: the codec guessed for the
  // container below is used instead.
  if (fourccCodec == AV_CODEC_ID_NONE)
    CV_WRITER_ERROR(-210, "FFMPEG could not find a codec matching the given FOURCC code. "
                          "Use fourcc=CV_FOURCC_DEFAULT for auto selection.");
  AVCodecID codecId = av_guess_codec(outputFormat, nullptr, filename, nullptr, AVMEDIA_TYPE_VIDEO);
  if (fourccCodec != AV_CODEC_ID_NONE)
    codecId = fourccCodec;
  int bitrateFactor = 64;
  const AVPixelFormat pixelFormat = codecPixelFormat(codecId, inputPixelFormat, bitrateFactor);

  // The stream belongs to formatContext and is freed with it, so release() has no separate step
  // for it.
  videoStream = avformat_new_stream(formatContext, nullptr);
  if (!videoStream) {
    CV_WRITER_ERROR(-5, "Couldn't open video stream");
    return false;
  }
  const AVCodec *codec = avcodec_find_encoder(codecId);
  if (!codec) {
    CV_WRITER_ERROR(-5, "codec not found");
    return false;
  }
  codecContext = avcodec_alloc_context3(codec);
  if (!codecContext) {
    CV_WRITER_ERROR(-4, "Could not allocate the codec context");
    return false;
  }

  AVCodecContext *c = codecContext;
  c->codec_id = codecId;
  c->codec_type = AVMEDIA_TYPE_VIDEO;
  // Widened before multiplying, because the product can exceed an int: 64 * 8192 * 8192 is
  // 4,294,967,296.
  c->bit_rate = static_cast<int64_t>(bitrateFactor) * frameSize.width * frameSize.height;
  c->width = frameSize.width;
  c->height = frameSize.height;
  c->time_base = timeBase(codec, fps);
  c->gop_size = 12;
  c->pix_fmt = pixelFormat;
  // With B-frames the encoder holds pictures back and emits packets out of display order. That is
  // why close() has to drain it and why a picture is made writable before it is reused.
  if (codecId == AV_CODEC_ID_MPEG2VIDEO)
    c->max_b_frames = 2;
  if (codecId == AV_CODEC_ID_MPEG1VIDEO || codecId == AV_CODEC_ID_MSMPEG4V3)
    c->mb_decision = FF_MB_DECISION_RD;
  // Such containers keep the codec headers once in the file header instead of in the stream. The
  // flag has to be set before the encoder is opened.
  if (outputFormat->flags & AVFMT_GLOBALHEADER)
    c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Containers check the tag against the codec: only a known FOURCC is
  // written, an unknown one leaves the container's own tag.
  if (fourccCodec != AV_CODEC_ID_NONE)
    c->codec_tag = static_cast<unsigned int>(fourcc);

  int result = avcodec_open2(c, codec, nullptr);
  if (result < 0) {
    std::string text = std::string("Could not open codec '") + codec->name +
                       "': " + openFailureReason(result);
    CV_WRITER_ERROR(-5, text.c_str());
    return false;
  }
  // Copied after avcodec_open2(), since opening the encoder can fill in parameters, such as the
  // global headers, that the container needs.
  if (avcodec_parameters_from_context(videoStream->codecpar, c) < 0) {
    CV_WRITER_ERROR(-5, "Invalid output format parameters");
    return false;
  }
  // Only a wish: writing the header may replace it with a time base the container prefers, so
  // packets are rescaled before they are written.
  videoStream->time_base = c->time_base;
  av_dump_format(formatContext, 0, filename, 1);
  return true;
}

// inputPicture gets no pixel buffer, as writeFrame() points it at the bits of each image. When no
// conversion is needed it stays null, until a frame of another size has to be scaled.
bool CvVideoWriter_FFMPEG::allocatePictures() {
  packet = av_packet_alloc();
  picture = av_frame_alloc();
  if (!packet || !picture) {
    CV_WRITER_ERROR(-4, "Could not allocate picture");
    return false;
  }
  picture->format = codecContext->pix_fmt;
  picture->width = codecContext->width;
  picture->height = codecContext->height;
  // Frames already in the codec's format are handed over as they are; the
  // others are converted into the picture's own buffer.
  if (codecContext->pix_fmt == inputPixelFormat)
    return true;
  if (av_frame_get_buffer(picture, 0) < 0 || !(inputPicture = av_frame_alloc())) {
    CV_WRITER_ERROR(-4, "Could not allocate picture");
    return false;
  }
  return true;
}

bool CvVideoWriter_FFMPEG::startFile(const char *filename) {
  // Formats flagged AVFMT_NOFILE do without a file opened here, and release() and close() test the
  // same flag before closing one.
  if (!(outputFormat->flags & AVFMT_NOFILE)) {
    // Through the file protocol explicitly, so that a name holding ':' is a
    // file and not a protocol.
    std::string url = std::string("file:") + filename;
    if (avio_open(&formatContext->pb, url.c_str(), AVIO_FLAG_WRITE) < 0) {
      CV_WRITER_ERROR(-5, "Couldn't open output file for writing");
      return false;
    }
  }
  if (avformat_write_header(formatContext, nullptr) < 0) {
    CV_WRITER_ERROR(-5, "Invalid output format parameters");
    return false;
  }
  return true;
}

bool CvVideoWriter_FFMPEG::open(const char *filename, int fourcc, double fps, CvSize frameSize,
                                bool isColor) {
  // Finishes a file still open from an earlier call, even when the new name is null. The input
  // format is set after this, because release() resets it.
  close();
  if (!filename)
    return false;
  inputPixelFormat = isColor ? AV_PIX_FMT_RGB32 : AV_PIX_FMT_GRAY8;
  // Each step uses what the previous one built, and && stops at the first failure. Cleaning up is
  // then left to release() and not close(), since a trailer may only follow a written header.
  if (openContainer(filename) && openEncoder(filename, fourcc, fps, frameSize) &&
      allocatePictures() && startFile(filename))
    return true;
  release();
  return false;
}

// One frame may yield no packet or several, so this reads until the encoder wants more input
// (EAGAIN) or is fully drained (EOF). Both count as success.
bool CvVideoWriter_FFMPEG::writePacketsFromEncoder() {
  for (;;) {
    int result = avcodec_receive_packet(codecContext, packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
      return true;
    if (result < 0) {
      CV_WRITER_ERROR(-2, "Error while writing video frame");
      return false;
    }
    // From frame units to the stream's units: with time bases 1/25 and 1/90000, a stamp of 3
    // becomes 10800.
    av_packet_rescale_ts(packet, codecContext->time_base, videoStream->time_base);
    packet->stream_index = videoStream->index;
    // Takes the packet's data over and leaves it blank.
    if (av_interleaved_write_frame(formatContext, packet) != 0) {
      CV_WRITER_ERROR(-2, "Error while writing video frame");
      return false;
    }
  }
}

bool CvVideoWriter_FFMPEG::writeFrame(const QImage &image) {
  if (!formatContext || !codecContext || !picture)
    return false;

  // Shares the pixels with the caller's image and keeps them, or the converted copy, alive until
  // the encoder has been fed.
  QImage frame = image;
  if (inputPixelFormat == AV_PIX_FMT_RGB32) {
    if (image.format() != QImage::Format_RGB32) {
      CV_WRITER_ERROR(-210,
                      "cvWriteFrame() needs images with depth = IPL_DEPTH_8U and nChannels = 3.");
      frame = image.convertToFormat(QImage::Format_RGB32);
    }
  } else if (image.format() != QImage::Format_Grayscale8) {
    CV_WRITER_ERROR(-210,
                    "cvWriteFrame() needs images with depth = IPL_DEPTH_8U and nChannels = 1.");
    frame = image.convertToFormat(QImage::Format_Grayscale8);
  }
  // A null image stays null through the conversion and ends here, before it uses up a time stamp.
  if (frame.isNull())
    return false;

  AVCodecContext *c = codecContext;
  bool pointsAtFrame = false;
  // Direct hand-over needs the same format and size. Once a frame of another size has given
  // picture its own buffer, later frames go through the scaler too, even at the right size.
  if (c->pix_fmt == inputPixelFormat && !picture->buf[0] && frame.width() == c->width &&
      frame.height() == c->height) {
    // Not reference counted: the encoder takes its own copy.
    picture->data[0] = const_cast<uint8_t *>(frame.constBits());
    picture->linesize[0] = frame.bytesPerLine();
    pointsAtFrame = true;
  } else {
    // The encoder may still hold the previous picture (B-frames).
    if (!picture->buf[0]) {
      picture->data[0] = nullptr;
      if (av_frame_get_buffer(picture, 0) < 0) {
        CV_WRITER_ERROR(-4, "Could not allocate picture");
        return false;
      }
    } else if (av_frame_make_writable(picture) < 0) {
      CV_WRITER_ERROR(-4, "Could not allocate picture");
      return false;
    }
    if (!inputPicture && !(inputPicture = av_frame_alloc())) {
      CV_WRITER_ERROR(-4, "Could not allocate picture");
      return false;
    }
    inputPicture->data[0] = const_cast<uint8_t *>(frame.constBits());
    inputPicture->linesize[0] = frame.bytesPerLine();
    // Built anew for each frame because the image size may differ from one call to the next. It is
    // freed right after use, so the member is null outside this block.
    scaler = sws_getContext(frame.width(), frame.height(),
                            static_cast<AVPixelFormat>(inputPixelFormat), c->width, c->height,
                            c->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    int scaled = scaler ? sws_scale(scaler, inputPicture->data, inputPicture->linesize, 0,
                                    frame.height(), picture->data, picture->linesize)
                        : -1;
    sws_freeContext(scaler);
    scaler = nullptr;
    // The bits belong to the image, so the pointer is not kept beyond this call.
    inputPicture->data[0] = nullptr;
    if (scaled < 0) {
      CV_WRITER_ERROR(-210, "FFMPEG::img_convert pixel format conversion from BGR24 not handled");
      return false;
    }
  }

  // Counts frames in units of the time base: at 1/25, frame 50 is shown at 2 seconds. Frames
  // rejected before this line leave no gap.
  picture->pts = nextPts++;
  int sent = avcodec_send_frame(c, picture);
  // Whether or not sending worked, the borrowed pointer is dropped before frame goes out of scope.
  if (pointsAtFrame) {
    picture->data[0] = nullptr;
    picture->linesize[0] = 0;
  }
  if (sent < 0) {
    CV_WRITER_ERROR(-2, "Error while writing video frame");
    return false;
  }
  return writePacketsFromEncoder();
}

bool CvVideoWriter_FFMPEG::close() {
  if (!formatContext)
    return true;
  // A failure is remembered but does not stop the sequence, so that the file is closed and the
  // memory freed in every case.
  bool ok = true;
  // Frames the encoder still holds (its B-frame delay) go out first.
  if (codecContext && packet) {
    // A null frame tells the encoder that no more input follows; it then gives out its remaining
    // packets until EOF.
    if (avcodec_send_frame(codecContext, nullptr) < 0) {
      CV_WRITER_ERROR(-2, "Error while writing video frame");
      ok = false;
    } else if (!writePacketsFromEncoder()) {
      ok = false;
    }
  }
  // Comes after the last packet and before the file is closed, as it still writes to it. The
  // header is known to be written, because a failed open() leaves formatContext null.
  if (av_write_trailer(formatContext) < 0) {
    CV_WRITER_ERROR(-5, "Error while writing the end of the video file");
    ok = false;
  }
  // Closed here and not left to release(), so that an error on closing reaches the result.
  // avio_closep() nulls pb, which keeps release() from closing it again.
  if (formatContext->pb && !(formatContext->oformat->flags & AVFMT_NOFILE) &&
      avio_closep(&formatContext->pb) < 0) {
    CV_WRITER_ERROR(-5, "Error while closing the video file");
    ok = false;
  }
  release();
  return ok;
}

CvVideoWriter *cvCreateVideoWriter_FFMPEG(const char *filename, int fourcc, double fps,
                                          CvSize frameSize, int isColor) {
  CvVideoWriter_FFMPEG *writer = new CvVideoWriter_FFMPEG();
  writer->init();
  if (writer->open(filename, fourcc, fps, frameSize, isColor != 0))
    return writer;
  // The failed open() has already released everything, so the destructor's close() returns at
  // once.
  delete writer;
  return nullptr;
}

void cvReleaseVideoWriter(CvVideoWriter **writer) {
  if (writer && *writer) {
    delete *writer;
    *writer = nullptr;
  }
}
