/*
 * Publishes one call's media figures as Qt properties, all backed by a single hash, m_Values,
 * keyed by property name. A getter computes nothing: it looks its own name up, so a figure that
 * was never stored comes back as an invalid QVariant, or as an empty list where the property is a
 * list. One signal announces changes to every property, and a receiver then reads again whatever
 * it shows. The writable properties hand their name and the new value to setAudioMode, the common
 * path for mode changes.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace MediaEngine {

// Declared here, in MediaEngine, and not inside WebRTC, where the same line would name a different
// class. In spite of its name it is the call class itself, used below through a plain pointer and
// a QPointer, so the full definition is only needed where a call is created or used.
class CallBasePtr;

namespace WebRTC {

// The media statistics of one call for the call debug window: sent and
// received video, audio codecs, audio processing and RTCP-XR metrics. The
// simulated engine reports the call as state: codec "opus" at 48000 Hz,
// counters growing with the call, no video for an audio call. The figures
// refresh once a second, and only while refreshing is switched on (the
// window shows them). init, switchRendering and mode writes are notices to
// the server ("callDebugInit", "switchRendering", "setAudioMode").
class KELVO_EXPORT CallDebugInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant lastError READ lastError NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecName READ sendVidCodecName NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecSize READ sendVidCodecSize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecType READ sendVidCodecType NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant outFrameRate READ outFrameRate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant outBitRate READ outBitRate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sentVidKeyFrames READ sentVidKeyFrames NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sentVidDeltaFrames READ sentVidDeltaFrames NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant vidSendDelayAvg READ vidSendDelayAvg NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant vidSendDelayMax READ vidSendDelayMax NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecMaxFramerate READ sendVidCodecMaxFramerate NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(
        QVariant sendVidCodecMinBitrate READ sendVidCodecMinBitrate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecStartBitrate READ sendVidCodecStartBitrate NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecTargetBitrate READ sendVidCodecTargetBitrate NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(
        QVariant sendVidCodecMaxBitrate READ sendVidCodecMaxBitrate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant vidCodecTargetBitrate READ vidCodecTargetBitrate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant recvVidDelayDiscarded READ recvVidDelayDiscarded NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant recvVidDiscarded READ recvVidDiscarded NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendApltype READ SendApltype NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendAplname READ SendAplname NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendAplfreq READ SendAplfreq NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendApacsize READ SendApacsize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendAchannels READ SendAchannels NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SendArate READ SendArate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvApltype READ RecvApltype NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvAplname READ RecvAplname NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvAplfreq READ RecvAplfreq NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvApacsize READ RecvApacsize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvAchannels READ RecvAchannels NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RecvArate READ RecvArate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant SpeakerVolume READ SpeakerVolume NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant NsStatus READ NsStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant AgcStatus READ AgcStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant AgcConfigTargetLevel READ AgcConfigTargetLevel NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant AgcConfigDigitalComprGainDB READ AgcConfigDigitalComprGainDB NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(
        QVariant AgcConfigLimiterEnable READ AgcConfigLimiterEnable NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant EcStatus READ EcStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant EcMetric READ EcMetric NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant BuiltinECAvailable READ BuiltinECAvailable NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant ERL READ ERL NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant ERLE READ ERLE NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant RERL READ RERL NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant ANLP READ ANLP NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant DelayMedian READ DelayMedian NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant DelayStd READ DelayStd NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getMOSLQLocal READ getMOSLQLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getMOSCQLocal READ getMOSCQLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getLossRateLocal READ getLossRateLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getDiscardRateLocal READ getDiscardRateLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getBurstDensityLocal READ getBurstDensityLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getGapDensityLocal READ getGapDensityLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getBurstDurationLocal READ getBurstDurationLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getGapDurationLocal READ getGapDurationLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getRoundTripDelayLocal READ getRoundTripDelayLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getEndSystemDelayLocal READ getEndSystemDelayLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getSignalLevelLocal READ getSignalLevelLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getNoiseLevelLocal READ getNoiseLevelLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRERLLocal READ getRERLLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getGminLocal READ getGminLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRFactorLocal READ getRFactorLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getExtRFactorLocal READ getExtRFactorLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRXConfigLocal READ getRXConfigLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBNominalLocal READ getJBNominalLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBMaxLocal READ getJBMaxLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBAbsMaxLocal READ getJBAbsMaxLocal NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getMOSLQRemote READ getMOSLQRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getMOSCQRemote READ getMOSCQRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getLossRateRemote READ getLossRateRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getDiscardRateRemote READ getDiscardRateRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getBurstDensityRemote READ getBurstDensityRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getGapDensityRemote READ getGapDensityRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getBurstDurationRemote READ getBurstDurationRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getGapDurationRemote READ getGapDurationRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getRoundTripDelayRemote READ getRoundTripDelayRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getEndSystemDelayRemote READ getEndSystemDelayRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariant getSignalLevelRemote READ getSignalLevelRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getNoiseLevelRemote READ getNoiseLevelRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRERLRemote READ getRERLRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getGminRemote READ getGminRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRFactorRemote READ getRFactorRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getExtRFactorRemote READ getExtRFactorRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getRXConfigRemote READ getRXConfigRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBNominalRemote READ getJBNominalRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBMaxRemote READ getJBMaxRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant getJBAbsMaxRemote READ getJBAbsMaxRemote NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecName READ recvVidCodecName NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecSize READ recvVidCodecSize NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidCodecType READ recvVidCodecType NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvFrameRate READ recvFrameRate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvBitRate READ recvBitRate NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidKeyFrames READ recvVidKeyFrames NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariantList recvVidDeltaFrames READ recvVidDeltaFrames NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariantList receiveSideDelayMs READ receiveSideDelayMs NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidLastCumulativeLost READ recvVidLastCumulativeLost NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidSsrc READ recvVidSsrc NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidCname READ recvVidCname NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList recvVidId READ recvVidId NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariantList recvVidTalkerStatus READ recvVidTalkerStatus NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeMs READ decodeMs NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeMaxMs READ decodeMaxMs NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeCurDelay READ decodeCurDelay NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeTarDelay READ decodeTarDelay NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeJitBufMs READ decodeJitBufMs NOTIFY audioStatisticsChanged)
    Q_PROPERTY(
        QVariantList decodeMinPlayDelay READ decodeMinPlayDelay NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariantList decodeRenderDelay READ decodeRenderDelay NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant NsModes READ NsModes WRITE setNsModes NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant AgcStatusMode READ AgcStatusMode WRITE setAgcStatusMode NOTIFY
                   audioStatisticsChanged)
    Q_PROPERTY(QVariant EcModes READ EcModes WRITE setEcModes NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant TransientSuppression READ TransientSuppression WRITE setTransientSuppression
                   NOTIFY audioStatisticsChanged)
    Q_PROPERTY(QVariant BuiltinECInUse READ BuiltinECInUse WRITE setBuiltinECInUse NOTIFY
                   audioStatisticsChanged)

public:
    // A compile-time constant that takes no room in the object. The list getters below do not
    // check their length against it, so code that walks a list goes by that list's own size.
    static constexpr int s_VideoStreams = 6;

    // The call is a plain pointer and is not owned: m_Call can watch it but does not keep it
    // alive. A parent, when given, deletes this object in the usual QObject way; without one the
    // creator has to.
    CallDebugInfo(CallBasePtr *call, QObject *parent = nullptr);

    // The pattern of all the getters: the key is spelled exactly as the property. QHash::value()
    // returns a default QVariant for an absent key and does not insert it, so reading from a
    // binding never grows the table.
    QVariant lastError() const { return m_Values.value(QStringLiteral("lastError")); }
    // The compiler does not check a key against the code that stores it. Renaming one means
    // changing the getter, its Q_PROPERTY and the place that fills m_Values together; a mismatch
    // builds and then reads as an invalid value.
    QVariant sendVidCodecName() const { return m_Values.value(QStringLiteral("sendVidCodecName")); }
    QVariant sendVidCodecSize() const { return m_Values.value(QStringLiteral("sendVidCodecSize")); }
    QVariant sendVidCodecType() const { return m_Values.value(QStringLiteral("sendVidCodecType")); }
    // An absent figure is not the same as zero. With only "outFrameRate" stored as 30, this
    // returns 30 while outBitRate() returns an invalid QVariant, whose toInt() is also 0;
    // isValid() tells the two apart, and QML sees undefined.
    QVariant outFrameRate() const { return m_Values.value(QStringLiteral("outFrameRate")); }
    QVariant outBitRate() const { return m_Values.value(QStringLiteral("outBitRate")); }
    QVariant sentVidKeyFrames() const { return m_Values.value(QStringLiteral("sentVidKeyFrames")); }
    // Returned as stored: no difference from the previous reading is taken here, so a caller who
    // wants a rate has to keep the earlier value itself.
    QVariant sentVidDeltaFrames() const
    {
        return m_Values.value(QStringLiteral("sentVidDeltaFrames"));
    }
    // Average and maximum are two independent entries; the maximum is not worked out from the
    // averages read here.
    QVariant vidSendDelayAvg() const { return m_Values.value(QStringLiteral("vidSendDelayAvg")); }
    QVariant vidSendDelayMax() const { return m_Values.value(QStringLiteral("vidSendDelayMax")); }
    // The codec's limits and its bitrates are separate keys, and no getter orders or clamps them.
    // A minimum above the maximum would be passed on as it was stored.
    QVariant sendVidCodecMaxFramerate() const
    {
        return m_Values.value(QStringLiteral("sendVidCodecMaxFramerate"));
    }
    QVariant sendVidCodecMinBitrate() const
    {
        return m_Values.value(QStringLiteral("sendVidCodecMinBitrate"));
    }
    QVariant sendVidCodecStartBitrate() const
    {
        return m_Values.value(QStringLiteral("sendVidCodecStartBitrate"));
    }
    // A different entry from vidCodecTargetBitrate below, whose key lacks the "send" prefix.
    // Storing one leaves the other as it was.
    QVariant sendVidCodecTargetBitrate() const
    {
        return m_Values.value(QStringLiteral("sendVidCodecTargetBitrate"));
    }
    QVariant sendVidCodecMaxBitrate() const
    {
        return m_Values.value(QStringLiteral("sendVidCodecMaxBitrate"));
    }
    QVariant vidCodecTargetBitrate() const
    {
        return m_Values.value(QStringLiteral("vidCodecTargetBitrate"));
    }
    // A single value, although its name begins like those of the per-stream lists further down. It
    // must not be read with an index.
    QVariant recvVidDelayDiscarded() const
    {
        return m_Values.value(QStringLiteral("recvVidDelayDiscarded"));
    }
    QVariant recvVidDiscarded() const { return m_Values.value(QStringLiteral("recvVidDiscarded")); }
    // Keys are case sensitive. The audio codec entries start with a capital, "SendApltype", while
    // the video ones start small, "sendVidCodecType"; changing the case in one place loses the
    // figure.
    QVariant SendApltype() const { return m_Values.value(QStringLiteral("SendApltype")); }
    QVariant SendAplname() const { return m_Values.value(QStringLiteral("SendAplname")); }
    QVariant SendAplfreq() const { return m_Values.value(QStringLiteral("SendAplfreq")); }
    QVariant SendApacsize() const { return m_Values.value(QStringLiteral("SendApacsize")); }
    QVariant SendAchannels() const { return m_Values.value(QStringLiteral("SendAchannels")); }
    QVariant SendArate() const { return m_Values.value(QStringLiteral("SendArate")); }
    // The receiving side has its own keys and is not derived from the Send entries, so both sets
    // have to be stored even when the two directions use the same codec.
    QVariant RecvApltype() const { return m_Values.value(QStringLiteral("RecvApltype")); }
    QVariant RecvAplname() const { return m_Values.value(QStringLiteral("RecvAplname")); }
    QVariant RecvAplfreq() const { return m_Values.value(QStringLiteral("RecvAplfreq")); }
    QVariant RecvApacsize() const { return m_Values.value(QStringLiteral("RecvApacsize")); }
    QVariant RecvAchannels() const { return m_Values.value(QStringLiteral("RecvAchannels")); }
    QVariant RecvArate() const { return m_Values.value(QStringLiteral("RecvArate")); }
    QVariant SpeakerVolume() const { return m_Values.value(QStringLiteral("SpeakerVolume")); }
    // What is reported, apart from NsModes below, which is what can be written. Setting the mode
    // does not touch this entry through the setter itself; it changes when "NsStatus" is stored.
    QVariant NsStatus() const { return m_Values.value(QStringLiteral("NsStatus")); }
    // Not to be confused with AgcStatusMode: the two names differ only in the ending, but they are
    // separate keys, and only the longer one has a setter.
    QVariant AgcStatus() const { return m_Values.value(QStringLiteral("AgcStatus")); }
    // Read-only like the other AgcConfig figures: the class offers no setter for them, so QML
    // cannot assign to these properties.
    QVariant AgcConfigTargetLevel() const
    {
        return m_Values.value(QStringLiteral("AgcConfigTargetLevel"));
    }
    QVariant AgcConfigDigitalComprGainDB() const
    {
        return m_Values.value(QStringLiteral("AgcConfigDigitalComprGainDB"));
    }
    QVariant AgcConfigLimiterEnable() const
    {
        return m_Values.value(QStringLiteral("AgcConfigLimiterEnable"));
    }
    // The read-only partner of the writable EcModes, under a key of its own.
    QVariant EcStatus() const { return m_Values.value(QStringLiteral("EcStatus")); }
    QVariant EcMetric() const { return m_Values.value(QStringLiteral("EcMetric")); }
    // Read-only, and separate from BuiltinECInUse, so a window can tell "can be used" from "is
    // used" by reading both.
    QVariant BuiltinECAvailable() const
    {
        return m_Values.value(QStringLiteral("BuiltinECAvailable"));
    }
    QVariant ERL() const { return m_Values.value(QStringLiteral("ERL")); }
    QVariant ERLE() const { return m_Values.value(QStringLiteral("ERLE")); }
    // One of three entries with RERL in the name. "RERL", "getRERLLocal" and "getRERLRemote" are
    // stored and read independently, and none falls back to another.
    QVariant RERL() const { return m_Values.value(QStringLiteral("RERL")); }
    QVariant ANLP() const { return m_Values.value(QStringLiteral("ANLP")); }
    QVariant DelayMedian() const { return m_Values.value(QStringLiteral("DelayMedian")); }
    QVariant DelayStd() const { return m_Values.value(QStringLiteral("DelayStd")); }
    // The "get" belongs to the property name and to the key; looking up "MOSLQLocal" would find
    // nothing. In QML this is a property, read without parentheses, since the getter is not
    // Q_INVOKABLE.
    QVariant getMOSLQLocal() const { return m_Values.value(QStringLiteral("getMOSLQLocal")); }
    QVariant getMOSCQLocal() const { return m_Values.value(QStringLiteral("getMOSCQLocal")); }
    // From getMOSLQLocal on, each Local figure has a Remote twin with the same stem further down.
    // The suffix is part of the key, so the side is chosen by the property that is read and not by
    // an argument.
    QVariant getLossRateLocal() const { return m_Values.value(QStringLiteral("getLossRateLocal")); }
    QVariant getDiscardRateLocal() const
    {
        return m_Values.value(QStringLiteral("getDiscardRateLocal"));
    }
    QVariant getBurstDensityLocal() const
    {
        return m_Values.value(QStringLiteral("getBurstDensityLocal"));
    }
    QVariant getGapDensityLocal() const
    {
        return m_Values.value(QStringLiteral("getGapDensityLocal"));
    }
    QVariant getBurstDurationLocal() const
    {
        return m_Values.value(QStringLiteral("getBurstDurationLocal"));
    }
    QVariant getGapDurationLocal() const
    {
        return m_Values.value(QStringLiteral("getGapDurationLocal"));
    }
    // The value carries no unit with it: a QVariant holds just the number or text that was stored,
    // so a label in the window has to match what the storing code puts in.
    QVariant getRoundTripDelayLocal() const
    {
        return m_Values.value(QStringLiteral("getRoundTripDelayLocal"));
    }
    QVariant getEndSystemDelayLocal() const
    {
        return m_Values.value(QStringLiteral("getEndSystemDelayLocal"));
    }
    QVariant getSignalLevelLocal() const
    {
        return m_Values.value(QStringLiteral("getSignalLevelLocal"));
    }
    QVariant getNoiseLevelLocal() const
    {
        return m_Values.value(QStringLiteral("getNoiseLevelLocal"));
    }
    QVariant getRERLLocal() const { return m_Values.value(QStringLiteral("getRERLLocal")); }
    QVariant getGminLocal() const { return m_Values.value(QStringLiteral("getGminLocal")); }
    // Separate from getExtRFactorLocal. When one of them is missing it reads as invalid and is not
    // replaced by the other.
    QVariant getRFactorLocal() const { return m_Values.value(QStringLiteral("getRFactorLocal")); }
    QVariant getExtRFactorLocal() const
    {
        return m_Values.value(QStringLiteral("getExtRFactorLocal"));
    }
    QVariant getRXConfigLocal() const { return m_Values.value(QStringLiteral("getRXConfigLocal")); }
    // The nominal, maximum and absolute maximum entries are independent keys; the getters do not
    // check how they relate to each other.
    QVariant getJBNominalLocal() const
    {
        return m_Values.value(QStringLiteral("getJBNominalLocal"));
    }
    QVariant getJBMaxLocal() const { return m_Values.value(QStringLiteral("getJBMaxLocal")); }
    QVariant getJBAbsMaxLocal() const { return m_Values.value(QStringLiteral("getJBAbsMaxLocal")); }
    // The remote half starts here. It has the same stems as the local half, so a figure added to
    // one side usually needs its Q_PROPERTY, getter and key on the other as well.
    QVariant getMOSLQRemote() const { return m_Values.value(QStringLiteral("getMOSLQRemote")); }
    QVariant getMOSCQRemote() const { return m_Values.value(QStringLiteral("getMOSCQRemote")); }
    QVariant getLossRateRemote() const
    {
        return m_Values.value(QStringLiteral("getLossRateRemote"));
    }
    QVariant getDiscardRateRemote() const
    {
        return m_Values.value(QStringLiteral("getDiscardRateRemote"));
    }
    QVariant getBurstDensityRemote() const
    {
        return m_Values.value(QStringLiteral("getBurstDensityRemote"));
    }
    QVariant getGapDensityRemote() const
    {
        return m_Values.value(QStringLiteral("getGapDensityRemote"));
    }
    QVariant getBurstDurationRemote() const
    {
        return m_Values.value(QStringLiteral("getBurstDurationRemote"));
    }
    QVariant getGapDurationRemote() const
    {
        return m_Values.value(QStringLiteral("getGapDurationRemote"));
    }
    // Kept apart from the local figure even where both ends measure the same path; no getter
    // averages the two or picks one.
    QVariant getRoundTripDelayRemote() const
    {
        return m_Values.value(QStringLiteral("getRoundTripDelayRemote"));
    }
    QVariant getEndSystemDelayRemote() const
    {
        return m_Values.value(QStringLiteral("getEndSystemDelayRemote"));
    }
    QVariant getSignalLevelRemote() const
    {
        return m_Values.value(QStringLiteral("getSignalLevelRemote"));
    }
    QVariant getNoiseLevelRemote() const
    {
        return m_Values.value(QStringLiteral("getNoiseLevelRemote"));
    }
    QVariant getRERLRemote() const { return m_Values.value(QStringLiteral("getRERLRemote")); }
    QVariant getGminRemote() const { return m_Values.value(QStringLiteral("getGminRemote")); }
    QVariant getRFactorRemote() const { return m_Values.value(QStringLiteral("getRFactorRemote")); }
    QVariant getExtRFactorRemote() const
    {
        return m_Values.value(QStringLiteral("getExtRFactorRemote"));
    }
    QVariant getRXConfigRemote() const
    {
        return m_Values.value(QStringLiteral("getRXConfigRemote"));
    }
    QVariant getJBNominalRemote() const
    {
        return m_Values.value(QStringLiteral("getJBNominalRemote"));
    }
    QVariant getJBMaxRemote() const { return m_Values.value(QStringLiteral("getJBMaxRemote")); }
    QVariant getJBAbsMaxRemote() const
    {
        return m_Values.value(QStringLiteral("getJBAbsMaxRemote"));
    }
    // The list getters add toList(). An absent key gives an invalid QVariant, which converts to an
    // empty list, so QML can take the length without testing for undefined first.
    QVariantList recvVidCodecName() const
    {
        return m_Values.value(QStringLiteral("recvVidCodecName")).toList();
    }
    QVariantList recvVidCodecSize() const
    {
        return m_Values.value(QStringLiteral("recvVidCodecSize")).toList();
    }
    QVariantList recvVidCodecType() const
    {
        return m_Values.value(QStringLiteral("recvVidCodecType")).toList();
    }
    // The stored value must already be a list. A bare 30 under "recvFrameRate" is not wrapped into
    // a list of one: toList() turns it into an empty list, and the figure disappears without an
    // error.
    QVariantList recvFrameRate() const
    {
        return m_Values.value(QStringLiteral("recvFrameRate")).toList();
    }
    QVariantList recvBitRate() const
    {
        return m_Values.value(QStringLiteral("recvBitRate")).toList();
    }
    // The result is a copy as far as the caller can tell: QVariantList is implicitly shared, and
    // changing the returned list detaches it and leaves m_Values alone.
    QVariantList recvVidKeyFrames() const
    {
        return m_Values.value(QStringLiteral("recvVidKeyFrames")).toList();
    }
    QVariantList recvVidDeltaFrames() const
    {
        return m_Values.value(QStringLiteral("recvVidDeltaFrames")).toList();
    }
    QVariantList receiveSideDelayMs() const
    {
        return m_Values.value(QStringLiteral("receiveSideDelayMs")).toList();
    }
    // Each list is fetched by its own lookup, and nothing in the getters keeps the lists equally
    // long. Code that uses one index across several of them checks it against each list.
    QVariantList recvVidLastCumulativeLost() const
    {
        return m_Values.value(QStringLiteral("recvVidLastCumulativeLost")).toList();
    }
    QVariantList recvVidSsrc() const
    {
        return m_Values.value(QStringLiteral("recvVidSsrc")).toList();
    }
    QVariantList recvVidCname() const
    {
        return m_Values.value(QStringLiteral("recvVidCname")).toList();
    }
    // To read one element in C++, value(i) on the list gives an invalid QVariant when i is out of
    // range, whereas at(i) requires a valid index.
    QVariantList recvVidId() const { return m_Values.value(QStringLiteral("recvVidId")).toList(); }
    QVariantList recvVidTalkerStatus() const
    {
        return m_Values.value(QStringLiteral("recvVidTalkerStatus")).toList();
    }
    // Kept apart from decodeMaxMs: this getter does not update a maximum, so the two agree only as
    // far as the storing code makes them.
    QVariantList decodeMs() const { return m_Values.value(QStringLiteral("decodeMs")).toList(); }
    QVariantList decodeMaxMs() const
    {
        return m_Values.value(QStringLiteral("decodeMaxMs")).toList();
    }
    // The current delay, with the target delay under "decodeTarDelay" as a separate list; the
    // difference is left to the reader.
    QVariantList decodeCurDelay() const
    {
        return m_Values.value(QStringLiteral("decodeCurDelay")).toList();
    }
    QVariantList decodeTarDelay() const
    {
        return m_Values.value(QStringLiteral("decodeTarDelay")).toList();
    }
    QVariantList decodeJitBufMs() const
    {
        return m_Values.value(QStringLiteral("decodeJitBufMs")).toList();
    }
    QVariantList decodeMinPlayDelay() const
    {
        return m_Values.value(QStringLiteral("decodeMinPlayDelay")).toList();
    }
    QVariantList decodeRenderDelay() const
    {
        return m_Values.value(QStringLiteral("decodeRenderDelay")).toList();
    }
    // Reads the same key that setNsModes passes on, so a written mode shows here once it has been
    // stored under "NsModes".
    QVariant NsModes() const { return m_Values.value(QStringLiteral("NsModes")); }
    // Names the mode by its property, which lets one method serve all the setters. Assigning 2 to
    // NsModes in QML arrives as setAudioMode("NsModes", 2). The setter neither converts the value
    // nor compares it with the current one, so a repeated assignment is passed on too.
    void setNsModes(const QVariant &value) { setAudioMode(QStringLiteral("NsModes"), value); }
    QVariant AgcStatusMode() const { return m_Values.value(QStringLiteral("AgcStatusMode")); }
    // Must pass "AgcStatusMode" in full. With the shorter "AgcStatus" the write would name the
    // read-only entry and not the one that AgcStatusMode() reads.
    void setAgcStatusMode(const QVariant &value)
    {
        setAudioMode(QStringLiteral("AgcStatusMode"), value);
    }
    QVariant EcModes() const { return m_Values.value(QStringLiteral("EcModes")); }
    // Takes any QVariant, an invalid one included, because QML may assign undefined; a check of
    // the range or type does not happen at this level.
    void setEcModes(const QVariant &value) { setAudioMode(QStringLiteral("EcModes"), value); }
    QVariant TransientSuppression() const
    {
        return m_Values.value(QStringLiteral("TransientSuppression"));
    }
    // Goes the same way as the other modes even though the name has no "Mode" in it; the key is
    // again the property name.
    void setTransientSuppression(const QVariant &value)
    {
        setAudioMode(QStringLiteral("TransientSuppression"), value);
    }
    QVariant BuiltinECInUse() const { return m_Values.value(QStringLiteral("BuiltinECInUse")); }
    // Does not look at BuiltinECAvailable before passing the value on, so a caller who depends on
    // that condition reads it first.
    void setBuiltinECInUse(const QVariant &value)
    {
        setAudioMode(QStringLiteral("BuiltinECInUse"), value);
    }

    // Collects the statistics anew.
    Q_INVOKABLE void init();
    // Takes no argument, so the caller asks for a switch and cannot name what to switch to. Being
    // Q_INVOKABLE, it can be called from QML, unlike setRefreshing, which is an ordinary C++
    // method.
    Q_INVOKABLE void switchRendering();
    // Figures are only gathered while refreshing (the window is shown).
    void setRefreshing(bool refreshing);
    // The timer itself is the state, with no separate flag that could drift from it. It stays true
    // between two ticks and turns false as soon as the timer is stopped.
    bool isRefreshing() const { return m_Refresh.isActive(); }

signals:
    // The one change signal of every property, video figures and modes included, whatever its name
    // suggests. It has no arguments, so each binding reads its value again. Directly connected
    // receivers do so during the emit, which is why m_Values has to be complete before it is sent;
    // a change without the signal leaves old figures on screen.
    void audioStatisticsChanged();

private:
    // The common end of the five setters. mode is the property name, which is also the key in
    // m_Values that the matching getter reads; a new writable property needs just a setter that
    // passes its own name.
    void setAudioMode(const QString &mode, const QVariant &value);
    // Returns nothing, so its outcome can only be seen in the members. The getters are const and
    // do not call it: reading a property shows the last stored figures and does not gather new
    // ones.
    void collect();
    // Tells the server what the media engine did (a notice of the catalogue), for its journal.
    template<class Notice>
    void notify(const Notice &notice);

    // A weak reference: it becomes null by itself when the call object is destroyed, which may
    // happen while the window still holds this one. Each use therefore has to test it first.
    QPointer<CallBasePtr> m_Call;
    // The store behind every property. Storing under an existing key replaces the old value, and
    // the order of the entries is undefined, so nothing may rely on iterating it in property
    // order.
    QHash<QString, QVariant> m_Values;
    // Holds no valid time until start() has been called, so that must come before the first
    // elapsed(). It measures a span and is not a date to show.
    QElapsedTimer m_Age;
    // A member by value, so it goes away with the object. Being declared last, it is destroyed
    // first, before the table and the call pointer. Like any QTimer it fires only in a thread that
    // runs an event loop.
    QTimer m_Refresh;
};

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Kelvo
