#pragma once

#include <QObject>

class QAudioSink;
class QBuffer;
class QSoundEffect;

// The error sound of the sales window: a 500 Hz tone of 200 ms, then the wave
// file "beep.wav" of the program's folder, played without waiting for its end.
// Where the machine has no audio output, or the file is missing, it stays
// silent; a missing sound never stops the work.
class HataSesi : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrekans = 500; // Hz
    static constexpr int kSure = 200;    // ms

    explicit HataSesi(QObject* parent = nullptr);
    ~HataSesi() override;

    void cal();
    // Where beep.wav is looked for: the program's folder, then the folder of
    // the executable.
    static QString dosyaYolu();

signals:
    // Every time the sound is asked for, heard or not.
    void calindi();

private:
    void dosyayiCal();

    QAudioSink* m_ton = nullptr;
    QBuffer* m_tonVerisi = nullptr;
    QSoundEffect* m_dosya = nullptr;
};
