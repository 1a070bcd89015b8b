#pragma once
// Platform utilities of the game: the compressed text form in which saved numbers, the stored
// account id and the friend lists are kept (base64 of a zlib stream at level 9); share, rate,
// network check, data wipe and the opening of links, through the application half.
#include <functional>
#include <string>

class KivUtils {
public:
    // The singleton; its creation seeds the C library's 48-bit generator with the time.
    static KivUtils* getInstance();

    // Captures the screen into `fileName`, then asks the application to share it with `text`.
    void shareThisScreen(const std::string& text, const std::string& fileName);
    // Shares the packaged picture `fileName`, copied to "/sdcard/" first when missing there.
    void shareImage(const std::string& text, const std::string& fileName);
    void rateAlert(const std::string& title, const std::string& message);
    // Opens the game's own store page.
    void rateGame();
    // True when the application cannot tell.
    bool isNetworkAvailable();
    void deleteAllLocalData();
    // Opens the exit dialog, or closes it when it is open (the back key on the menu).
    void exitAlert();
    // Opens a link (store page, install link) through the installed opener; the desktop default
    // only logs it, so no address from outside ever reaches a shell.
    void openURL(const std::string& url);
    void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
    // The shared folder pictures are copied to ("/sdcard/"; tests point it elsewhere).
    void setSharedFolder(const std::string& folder) { sharedFolder_ = folder; }
    const std::string& getSharedFolder() const { return sharedFolder_; }

    // Base64 of the level-9 zlib stream of the text ("abc" gives "eNpLTEoGAAJNASc=").
    static std::string compress(const std::string& text);
    // The text back from its compressed form; "" gives "". Throws std::runtime_error when the
    // bytes do not inflate (callers catch and fall back to their default).
    static std::string deCompress(const std::string& text);

    // The zlib step: deflate at `level`. Throws std::runtime_error.
    static std::string zLib_compress_string(const std::string& text, int level);
    // The zlib step back, bounded (CompressedText::kMaxInflatedBytes); "" gives "". Throws
    // std::runtime_error.
    static std::string zLib_decompress_string(const std::string& text);
    // Base64 text of the bytes, any length.
    static std::string base64_compress_string(const std::string& bytes);
    // Bytes of a base64 text, decoded up to the first "=" or foreign character; "" gives "".
    static std::string base64_decompress_string(const std::string& text);

private:
    KivUtils();
    std::string shareText_;
    std::string sharedFolder_ = "/sdcard/";
    std::function<void(const std::string&)> urlOpener_;
};
