#ifndef CVCAP_FFMPEG_H
#define CVCAP_FFMPEG_H

#include <QImage>

#include <cstdint>

struct AVOutputFormat;
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

// A four-character code as FFmpeg's RIFF/BMP tag table reads it.
#define CV_FOURCC(c1, c2, c3, c4)                                                  \
  (((c1)&255) + (((c2)&255) << 8) + (((c3)&255) << 16) + (((c4)&255) << 24))

// The size of a video frame, in pixels.
struct CvSize {
  int width;
  int height;
};

inline CvSize cvSize(int width, int height) {
  CvSize size = {width, height};
  return size;
}

// The nearest integer, ties to even.
int cvRound(double value);

// A sink of video frames.
class CvVideoWriter {
public:
  virtual ~CvVideoWriter();
  virtual bool writeFrame(const QImage &image);
};

// Encodes QImage frames of one size into a video file through FFmpeg.  The
// container comes from the file name's extension, the codec from the FOURCC
// ("MPEG" is MPEG-2 video).  Errors are printed on the standard error stream
// as "error:<code> <text> (<file>:<line>)".
class CvVideoWriter_FFMPEG : public CvVideoWriter {
public:
  CvVideoWriter_FFMPEG();
  ~CvVideoWriter_FFMPEG() override;

  // Colour input takes QImage::Format_RGB32 images, grey input
  // QImage::Format_Grayscale8 ones, of the size given to open(); other
  // formats are reported and converted.  False when the writer is not open
  // or the frame could not be encoded or written.
  bool writeFrame(const QImage &image) override;
  virtual bool open(const char *filename, int fourcc, double fps, CvSize frameSize,
                    bool isColor);
  // Drains the encoder, writes the trailer and closes the file.  False when
  // any of that failed; the writer is closed in any case.
  virtual bool close();

  void init();

private:
  // The steps of open: the container guessed from the file name, the
  // encoder of the FOURCC (else the container's) opened for the rate and
  // size, the pictures frames go through, then the file and its header.
  // Each says what failed on the error stream.
  bool openContainer(const char *filename);
  bool openEncoder(const char *filename, int fourcc, double fps, CvSize frameSize);
  bool allocatePictures();
  bool startFile(const char *filename);
  bool writePacketsFromEncoder();
  void release();

  const AVOutputFormat *outputFormat;
  AVFormatContext *formatContext;
  AVCodecContext *codecContext;
  AVFrame *picture;
  AVFrame *inputPicture;
  AVStream *videoStream;
  int inputPixelFormat;
  SwsContext *scaler;
  AVPacket *packet;
  int64_t nextPts;
};

// A new open writer, or null when the file cannot be opened for that
// FOURCC, rate and size (the reason is on the error stream).
CvVideoWriter *cvCreateVideoWriter_FFMPEG(const char *filename, int fourcc, double fps,
                                          CvSize frameSize, int isColor);

// Deletes the writer, which finishes its file, and nulls the pointer.
void cvReleaseVideoWriter(CvVideoWriter **writer);

#endif
