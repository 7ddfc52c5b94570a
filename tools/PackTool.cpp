// quorvant-pack: makes update packs and enciphered table patches.

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>

#include <boost/program_options.hpp>

#include "protocol/Pack.h"
#include "protocol/PatchCipher.h"

namespace fs = std::filesystem;
namespace options = boost::program_options;

namespace {

// Serves as the caption of the option list, so printing the options for --help prints this text
// first and the list below its last line.
constexpr char kUsage[] = R"(Usage: quorvant-pack --name NAME --code N [--out FOLDER] SOURCE
       quorvant-pack --patch ENTRY --out FILE SOURCE

The first form packs every file below the folder SOURCE into FOLDER/NAME-N.gz; the
server offers the packs in the "packs" folder of its home. Files called
<number>_<anything>.sql are table patches: they are checked and enciphered, and their
numbers must differ from those of every other patch in FOLDER. A patch reads
  <sqlite><row name="ITEMEN" key1="12" key2="" value="INSERT INTO item ..."/></sqlite>

The second form only enciphers the patch SOURCE, for the pack entry ENTRY.

Options)";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Opening a folder can succeed on some systems, so the kind of file is checked as well as the
    // stream.
    if (!file || !fs::is_regular_file(path)) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Writes under a temporary name first, so that a running server never offers half a pack.
void writeFile(const fs::path& path, const std::function<void(std::ostream&)>& write) {
    // The partial file lies beside the target, so the rename stays within one file system. Its
    // extension is not .gz, so checkPatchNumbers passes over one left behind.
    const fs::path partial = path.string() + ".part";
    try {
        std::ofstream file(partial, std::ios::binary);
        if (file) write(file);
        // Closed before the check because buffered bytes may fail only when they are flushed.
        // Without this, a full disk could go unnoticed and a short file be renamed into place.
        file.close();
        if (!file) throw std::runtime_error("cannot write " + path.string());
        fs::rename(partial, path);
    } catch (const std::exception&) {
        // A failure to remove the partial file is swallowed, so that the caller gets the first
        // error. A target from an earlier run stays as it was.
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw;
    }
}

// The XML is parsed only as a check; what gets enciphered is the text as read. The entry path goes
// into the cipher, so the result is usable only under that path in a pack.
std::string encipheredPatch(const fs::path& source, const std::string& entry) {
    const std::string text = readFile(source);
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.FirstChildElement("sqlite")) {
        throw std::runtime_error(source.string() + " is not an XML document with the root <sqlite>");
    }
    // value() throws if no result came back, and main reports that like any other failure.
    return encipherPatch(entry, text).value();
}

// Collects the entry names in a sorted set, so the order in the pack does not depend on how the
// file system lists the folder. One unsuitable name stops the whole pack before anything is
// written.
std::set<std::string> listEntries(const fs::path& source) {
    if (!fs::is_directory(source)) throw std::runtime_error(source.string() + " is not a folder");
    std::set<std::string> entries;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(source)) {
        if (!file.is_regular_file()) continue;
        // With the source folder in, in/maps/m1.png becomes maps/m1.png, with forward slashes on
        // every platform.
        const std::string entry = file.path().lexically_relative(source).generic_string();
        if (!pack::isValidEntryPath(entry)) {
            throw std::runtime_error(entry + " cannot be packed: a name needs an extension and may not hold | or \\");
        }
        entries.insert(entry);
    }
    if (entries.empty()) throw std::runtime_error(source.string() + " holds no files");
    return entries;
}

/// Of two patches with one number the game applies only the later, also across the packs of one update.
void checkPatchNumbers(const std::set<std::string>& entries, const fs::path& target) {
    std::map<int, std::string> owners;
    for (const fs::directory_entry& other : fs::directory_iterator(target.parent_path())) {
        // The target is about to be replaced. If it were read too, building the same pack again
        // would clash with its own patches.
        if (other.path().extension() != ".gz" || other.path() == target) continue;
        try {
            pack::Reader reader(other.path());
            while (const auto entry = reader.nextEntry()) {
                if (pack::kindOf(*entry) != pack::EntryKind::Patch) continue;
                owners[pack::orderNumber(*entry)] = *entry + " in " + other.path().filename().string();
            }
        } catch (const std::exception&) {
            // A damaged neighbour only causes a warning and does not block the new pack; patch
            // numbers read before the damage still count.
            std::cerr << "quorvant-pack: warning: " << other.path().string() << " is not a sound pack\n";
        }
    }
    for (const std::string& entry : entries) {
        if (pack::kindOf(entry) != pack::EntryKind::Patch) continue;
        // emplace adds an entry only if its number is free, so this also finds clashes inside the
        // source: of a/2_x.sql and b/2_y.sql the second is refused, with the first named as owner.
        const auto [owner, isFree] = owners.emplace(pack::orderNumber(entry), entry);
        if (!isFree) throw std::runtime_error(entry + " has the same number as " + owner->second);
    }
}

// The arguments and the source are checked before the folder is created, so a refused call leaves
// nothing behind. The folder must exist before the patch numbers are checked, because that step
// lists it.
fs::path makePack(const fs::path& source, const std::string& name, int code, const fs::path& folder) {
    if (name.empty() || !pack::isValidName(name)) throw std::runtime_error("the name must be usable in a file name");
    if (code <= 0) throw std::runtime_error("the code must be positive");
    const std::set<std::string> entries = listEntries(source);
    fs::create_directories(folder);
    const fs::path target = folder / pack::fileName(name, code);
    checkPatchNumbers(entries, target);

    writeFile(target, [&](std::ostream& file) {
        // The writer is told the number of entries at the start, which is why they are all
        // collected beforehand.
        pack::Writer writer(file, entries.size());
        for (const std::string& entry : entries) {
            const bool isPatch = pack::kindOf(entry) == pack::EntryKind::Patch;
            // A patch that is not valid XML throws in here, and writeFile then removes the partial
            // pack.
            writer.add(entry, isPatch ? encipheredPatch(source / entry, entry) : readFile(source / entry));
        }
        writer.finish();
    });
    return target;
}

void run(int argc, char** argv) {
    std::string name, entry, out, source;
    int code = 0;
    options::options_description described(kUsage);
    auto add = described.add_options();
    add("name", options::value(&name)->value_name("NAME"), "the version name that players see, such as 1.0.2");
    add("code", options::value(&code)->value_name("N"), "the data version; a fresh game has 103");
    add("patch", options::value(&entry)->value_name("ENTRY"), "the patch's path inside its pack");
    add("out", options::value(&out)->value_name("PATH"), "where to write; for a pack . by default");
    add("source", options::value(&source)->value_name("SOURCE"), "what to read");
    add("help", "show this text");

    options::positional_options_description positional;
    // Accepts one argument without a name as the source; a second one makes the parser throw.
    positional.add("source", 1);
    options::variables_map given;
    options::store(options::command_line_parser(argc, argv).options(described).positional(positional).run(), given);
    options::notify(given);

    // No option is marked as required, since that would make --help fail on its own. The valid
    // combinations are tested here instead, and the patch form wins if both are complete.
    if (given.count("help")) {
        std::cout << described;
    } else if (given.count("source") && given.count("patch") && given.count("out")) {
        writeFile(out, [&](std::ostream& file) { file << encipheredPatch(source, entry); });
    } else if (given.count("source") && given.count("name") && given.count("code")) {
        // Prints the path of the finished pack, so that a script can pick it up.
        std::cout << makePack(source, name, code, out.empty() ? "." : out).string() << '\n';
    } else {
        throw std::runtime_error("give --name, --code and a folder, or --patch, --out and a file; see --help");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Every failure above is thrown as an exception and ends here as one message and a failing
    // exit status, which is what callers such as scripts can test.
    try {
        run(argc, argv);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "quorvant-pack: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
