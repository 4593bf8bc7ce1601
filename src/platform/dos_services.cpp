#include "platform/dos_services.h"

namespace fonedit {

std::string DosServices::map_path(const std::string& dos_path) const { return dos_path; }
int DosServices::open(const std::string&, OpenMode) { return -1; }
long DosServices::seek(int, long, int) { return -1; }
long DosServices::read(int, void*, std::size_t) { return -1; }
long DosServices::write(int, const void*, std::size_t) { return -1; }
int DosServices::close(int) { return -1; }
long DosServices::length(int) { return -1; }
int DosServices::sync(int) { return -1; }
int DosServices::truncate(int, long) { return -1; }
int DosServices::get_attributes(const std::string&, unsigned*) { return -1; }
int DosServices::set_attributes(const std::string&, unsigned) { return -1; }
bool is_device_error(int) { return false; }

}  // namespace fonedit
