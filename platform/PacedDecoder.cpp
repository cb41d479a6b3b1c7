/*
 * Decodes one sound file on GStreamer's threads and feeds the decoded bytes into a shared
 * DecodedSound on this object's thread. The constructor builds the pipeline, attaches the sink and
 * bus callbacks and pauses it. The bus then reports preroll, which queues Prerolled, and that call
 * seeks to the start moment at the pace and sets the pipeline playing. Each new sample is queued
 * to Append, and the stream's end or an error is queued to End. End sets exactly one of complete
 * or failed, and after that Append drops whatever still arrives.
 */
#include "platform/PacedDecoder.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QMetaObject>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

// SoundOutput's format in GStreamer's words.
constexpr char SinkCaps[] = "audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2";

}  // namespace

struct PacedDecoder::Callbacks {
    static GstFlowReturn NewSample(GstAppSink* sink, gpointer decoder);
    static GstBusSyncReply BusMessage(GstBus* bus, GstMessage* message, gpointer decoder);
};

bool PacedDecoder::Available() {
    // The lambda runs once per process (a function-local static), so GStreamer is initialised once
    // and every later call returns the same answer.
    static const bool available = [] {
        if (!gst_init_check(nullptr, nullptr, nullptr))
            return false;
        GstElementFactory* tempo = gst_element_factory_find("scaletempo");
        if (!tempo)
            return false;
        gst_object_unref(tempo);
        return true;
    }();
    return available;
}

PacedDecoder::PacedDecoder(const QString& path, std::shared_ptr<DecodedSound> sound, double pace,
                           qint64 fromUs)
    : sound_(std::move(sound)), pace_(pace), fromUs_(fromUs) {
    if (!Available()) {
        sound_->failed = true;
        return;
    }
    const QByteArray description =
        QByteArrayLiteral(
            "filesrc name=file ! decodebin ! audioconvert ! scaletempo ! "
            "audioconvert ! audioresample ! appsink name=sink sync=false caps=") +
        SinkCaps;
    GError* error = nullptr;
    // gst_parse_launch may set an error and still return a pipeline, so both are released and the
    // sound fails.
    pipeline_ = gst_parse_launch(description.constData(), &error);
    if (error) {
        g_error_free(error);
        if (pipeline_)
            gst_object_unref(pipeline_);
        pipeline_ = nullptr;
        sound_->failed = true;
        return;
    }
    GstElement* file = gst_bin_get_by_name(GST_BIN(pipeline_), "file");
    g_object_set(file, "location", path.toLocal8Bit().constData(), nullptr);
    gst_object_unref(file);
    GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline_), "sink");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = Callbacks::NewSample;
    // Every decoded buffer reaches NewSample with this object as its user data, so the object must
    // outlive the pipeline's running state, as the destructor ensures.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    gst_object_unref(sink);
    GstBus* bus = gst_element_get_bus(pipeline_);
    // A sync handler runs on whichever GStreamer thread posts the message; it only queues work
    // onto this object's thread.
    gst_bus_set_sync_handler(bus, Callbacks::BusMessage, this, nullptr);
    gst_object_unref(bus);
    // Paused first: a seek, which carries the pace, needs the file's streams to be known.
    if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        sound_->failed = true;
}

PacedDecoder::~PacedDecoder() {
    if (!pipeline_)
        return;
    // Joins GStreamer's threads: nothing calls back once it returns.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(pipeline_);
    // The handler is detached only after the NULL state, when no thread can post to it any more.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline_);
#ifdef __GLIBC__
    // GStreamer's threads decode into memory of their own malloc arenas, and glibc keeps
    // what they free for their next use, so the program's resident size crept up by some
    // hundreds of kilobytes a Rosary while the memory in use did not. A sound's end gives
    // it back to the system.
    malloc_trim(0);
#endif
}

void PacedDecoder::Prerolled() {
    // Every completed asynchronous state change posts ASYNC_DONE, so this guard makes only the
    // first one seek and start playback.
    if (seeked_ || !pipeline_)
        return;
    seeked_ = true;
    gint64 durationNs = 0;
    // Positions are in nanoseconds: fromUs_ 5,000,000 becomes 5,000,000,000 ns and is compared
    // with the duration; a start at or past the end completes with no samples.
    if (fromUs_ > 0 && gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &durationNs) &&
        fromUs_ * qint64(GST_USECOND) >= durationNs) {
        End(false);  // the sound was decoded to its end before the pace changed
        return;
    }
    // At pace 1 from the start no seek is needed; otherwise the seek's rate is the pace, applied
    // by scaletempo.
    if ((pace_ != 1.0 || fromUs_ > 0) &&
        !gst_element_seek(pipeline_, pace_, GST_FORMAT_TIME,
                          GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                          GST_SEEK_TYPE_SET, fromUs_ * GST_USECOND, GST_SEEK_TYPE_NONE,
                          GST_CLOCK_TIME_NONE)) {
        End(true);
        return;
    }
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        End(true);
}

void PacedDecoder::Append(QByteArray samples) {
    // Samples that arrive after End, such as those still queued from the pipeline, are ignored.
    if (!sound_->complete && !sound_->failed)
        sound_->samples.append(samples);
}

void PacedDecoder::End(bool failed) {
    // The first end wins, so complete and failed are never both set.
    if (sound_->complete || sound_->failed)
        return;
    if (failed)
        sound_->failed = true;
    else
        sound_->complete = true;
}

GstFlowReturn PacedDecoder::Callbacks::NewSample(GstAppSink* sink, gpointer decoder) {
    GstSample* sample = gst_app_sink_pull_sample(sink);
    // No sample means the sink is at its end or flushing; EOS tells the pipeline to stop pushing.
    if (!sample)
        return GST_FLOW_EOS;
    QByteArray samples;
    GstMapInfo map;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // The bytes are copied out of the mapped buffer before it is unmapped and the sample
        // released. A buffer that cannot be mapped yields an empty array, which appends nothing.
        samples = QByteArray(reinterpret_cast<const char*>(map.data), qsizetype(map.size));
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    auto* self = static_cast<PacedDecoder*>(decoder);
    // The bytes travel by value into the queued call. They are interleaved S16LE stereo, so each
    // frame is 4 bytes.
    QMetaObject::invokeMethod(
        self, [self, samples = std::move(samples)] { self->Append(samples); },
        Qt::QueuedConnection);
    return GST_FLOW_OK;
}

GstBusSyncReply PacedDecoder::Callbacks::BusMessage(GstBus*, GstMessage* message,
                                                    gpointer decoder) {
    auto* self = static_cast<PacedDecoder*>(decoder);
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
            QMetaObject::invokeMethod(
                self, [self] { self->Prerolled(); }, Qt::QueuedConnection);
            break;
        case GST_MESSAGE_EOS:
            QMetaObject::invokeMethod(
                self, [self] { self->End(false); }, Qt::QueuedConnection);
            break;
        case GST_MESSAGE_ERROR:
            QMetaObject::invokeMethod(
                self, [self] { self->End(true); }, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    // A message the handler drops is the handler's to release.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

}  // namespace platform
