#include "tests/actions/IsqlClientScripts.h"

namespace clients {

QString writeClient(const QString& path, const char* body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray("#!/bin/sh\n") + kFindOutput + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace clients
